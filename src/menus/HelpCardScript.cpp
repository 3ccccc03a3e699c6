/*
 * Opens and closes the help card and keeps the game's state in step with it. pausedTheGame_ links
 * the two halves: OpenHelp sets it after pausing, and CloseHelp resumes only when it is set.
 */
#include "menus/HelpCardScript.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "wiring/EventName.h"

namespace vortex {

void HelpCardScript::Awake() {
    if (UIButton* button = closeButton ? closeButton->GetComponent<UIButton>() : nullptr) {
        button->onClick = [this] { CloseHelp(); };
    }
    // The back key closes the card (and does not leave the level, as it would while paused).
    if (UIPanel* panel = helpCard ? helpCard->GetComponent<UIPanel>() : nullptr) panel->onBack = [this] { CloseHelp(); };
}

void HelpCardScript::Start() { engine().events.Subscribe(EventName::HelpButton, [this] { OpenHelp(); }); }

void HelpCardScript::OpenHelp() {
    GameManager* game = GameManager::instance;
    // A second press while the card is up stops here, as does a press in any state but Running.
    if (!helpCard || IsOpen() || !game || game->ReturnGameState() != GameState::Running) return;
    helpCard->SetActive(true);
    game->UpdateGameState(GameState::Paused);
    pausedTheGame_ = true;
}

void HelpCardScript::CloseHelp() {
    if (helpCard) helpCard->SetActive(false);
    GameManager* game = GameManager::instance;
    // If the state has moved on from Paused, for example to Lost, closing the card must not set it
    // back to Running.
    if (pausedTheGame_ && game && game->ReturnGameState() == GameState::Paused) {
        game->UpdateGameState(GameState::Running);
    }
    // Cleared on every close, so a repeated close cannot resume a pause made elsewhere.
    pausedTheGame_ = false;
}

bool HelpCardScript::IsOpen() const { return helpCard && helpCard->ActiveSelf(); }

}  // namespace vortex
