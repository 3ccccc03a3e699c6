#include "level/BackButtonScript.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

namespace vortex {

void BackButtonScript::Update() {
    Engine& e = engine();
    if (!e.input.BackWentDown()) return;
    if (!GameManager::instance) {
        e.log.Write(LogSeverity::Warning, "BackButtonScript", "back key in a scene without a game manager");
        return;
    }
    // The main menu's game manager runs its scene like a level's (state Running), so a scene with
    // menu pages steps through them whatever the state says.
    const GameState state = MainInterface ? GameState::MainMenu : GameManager::instance->ReturnGameState();
    switch (state) {
        case GameState::MainMenu:
            if (MainInterface && MainInterface->ActiveInHierarchy()) {
                if (e.input.BackWasEscape() && quitQuestion) {
                    quitQuestion->SetActive(true);
                } else {
                    e.RequestQuit();
                }
                break;
            }
            for (const PageBack& back : menuPageBackEvents) {
                if (back.page && back.page->ActiveInHierarchy()) {
                    e.events.Emit(back.event);
                    return;
                }
            }
            e.events.Emit(EventName::BackButtonWorldHUD);
            break;
        case GameState::Paused:
            // Esc toggles the pause back off; a finished level's panel ignores it.
            e.events.Emit(e.input.BackWasEscape() ? EventName::PauseButton : EventName::MainMenuButton);
            break;
        case GameState::Running: e.events.Emit(EventName::PauseButton); break;
        case GameState::Victory:
        case GameState::Lost: break;
    }
}

}  // namespace vortex
