/*
 * Drives the level's single panel through its modes by switching objects on and off in answer to
 * events. Victory, rewind offer and defeat all start with EndOfLevelSetUp, which pauses the game
 * and sets levelIsDone, and then adjust what differs. A first loss leads to the offer; declining
 * it, or losing again once alreadyWatchedAdd is set, leads to ShowDefeat.
 * ClosePanelAddRewindActivated undoes the end-of-level layout, and RefreshPausedTitle has to
 * follow changes to the panel or levelIsDone.
 */
#include "menus/PausedGamePanelManager.h"

#include "level/GameManager.h"
#include "menus/PauseButtonX.h"
#include "menus/VictoryTally.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/render/Animator.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

namespace {

constexpr std::string_view kFireworksAnimation = "Fireworks";

// The scene may leave objects unset, so a missing one is simply skipped.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Puts a term's translation into a text (empty clears it). A text with a LocalizedText keeps the
// term, so it is translated again if the language changes while it is shown.
void ShowTerm(UIText* text, std::string_view term) {
    if (!text) return;
    if (LocalizedText* localized = text->gameObject().GetComponent<LocalizedText>()) {
        localized->SetTerm(std::string(term));
    } else {
        text->SetText(term.empty() ? std::string() : text->engine().localisation.Translate(term));
    }
}

}  // namespace

void PausedGamePanelManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::PauseButton, [this] { OnPauseButton(); });
    events.Subscribe(EventName::ShowVictoryScreen, [this] { OnShowVictoryScreen(); });
    events.Subscribe(EventName::LevelLost, [this] { OnLevelLost(); });
    events.Subscribe(EventName::SkippedRewind, [this] { OnSkippedRewind(); });
    events.Subscribe(EventName::BoostersBack, [this] { OnBoostersBack(); });
    RefreshPausedTitle();
}

void PausedGamePanelManager::OnPauseButton() {
    if (GameManager* game = GameManager::instance) {
        const GameState state = game->ReturnGameState();
        // A game paused by the end of a level stays paused; states other than Paused and Running
        // are left alone.
        if (state == GameState::Paused && !levelIsDone) {
            game->UpdateGameState(GameState::Running);
        } else if (state == GameState::Running) {
            game->UpdateGameState(GameState::Paused);
        }
    } else {
        engine().log.Write(LogSeverity::Warning, "pause panel", "no game manager in this scene; the game state stays");
    }
    if (pausePanel) {
        // In an end-of-level mode a pause request neither resumes nor closes the panel.
        if (pausePanel->ActiveSelf()) {
            if (!levelIsDone) pausePanel->SetActive(false);
        } else {
            // Also reached at the end of a level, when OnBoostersBack has hidden the panel, so the
            // outcome can be brought back.
            pausePanel->SetActive(true);
        }
    }
    RefreshPausedTitle();
}

// Callers must run this first: it shows the score line and headline object, which OnLevelLost then
// hides again. Running it twice does no harm, as happens when a declined offer turns into defeat.
void PausedGamePanelManager::EndOfLevelSetUp() {
    if (GameManager::instance) GameManager::instance->UpdateGameState(GameState::Paused);
    Show(pausePanel, true);
    levelIsDone = true;
    Show(scoreDisplayOnPauseMenuCanvas, true);
    Show(helpButton, false);
    Show(musicButton, false);
    Show(soundButton, false);
    Show(pausedButton, false);
    Show(winOrLoseTextObject, true);
    // With levelIsDone now true, this hides the plain pause title.
    RefreshPausedTitle();
}

void PausedGamePanelManager::OnShowVictoryScreen() {
    EndOfLevelSetUp();
    Show(nextLevelButton, true);
    if (watchRunButton) StartOwnRoutine(OfferWatchAfterAFrame());
    Show(xButton, false);
    Show(winningFireworks, true);
    if (winningFireworksParticles) winningFireworksParticles->Play(kFireworksAnimation);
    Show(winOrLoseTextObject, true);
    Show(scoreDisplayOnPauseMenuCanvas, true);
    // The panel is reused, so a rewind text left from an earlier offer is cleared.
    ShowTerm(rewindText, {});
    ShowTerm(winOrLoseText, kWonTerm);
    // After the score display has shown the final score, so the count starts below it.
    if (victoryTally) victoryTally->Begin();

    const int savedLevel = engine().Save().LoadInt(kSavedLevelKey, 0);
    // Asks when the saved level is a multiple of 14, so 14 and 28 qualify and 15 does not.
    if (savedLevel % kStoreReviewEveryLevels == 0) engine().storeReview.RequestReview();
}

Routine PausedGamePanelManager::OfferWatchAfterAFrame() {
    // The won run is kept at the start of the next frame; "watch" shows once it is there.
    co_await WaitFrame{};
    const Scene* scene = engine().ActiveScene();
    // The scene is looked up after the wait, and its build index serves as the level number.
    Show(watchRunButton, scene && engine().CanWatchRun(scene->BuildIndex()));
}

void PausedGamePanelManager::OnLevelLost() {
    // A rewind was already granted in this attempt, so no second one is offered; the event is
    // emitted before the defeat layout is applied.
    if (alreadyWatchedAdd) {
        engine().events.Emit(EventName::LostLevelWithRewind);
        ShowDefeat();
        return;
    }
    EndOfLevelSetUp();
    Show(xButton, true);
    // Closing the panel now emits SkippedRewind, which comes back to OnSkippedRewind and shows the
    // defeat.
    ChangeButtonXToLeadToLoseScreen();
    Show(restartButton, false);
    Show(mainMenuButton, false);
    Show(watchVideoAdds, true);
    Show(currencyUse, true);
    Show(winOrLoseTextObject, false);
    Show(scoreDisplayOnPauseMenuCanvas, false);
    // ClosePanelAddRewindActivated hides this text's object, so setting the term alone might leave
    // it invisible.
    if (rewindText) Show(&rewindText->gameObject(), true);
    ShowTerm(rewindText, kRewindTerm);
}

void PausedGamePanelManager::OnSkippedRewind() { ShowDefeat(); }

void PausedGamePanelManager::ShowDefeat() {
    // Repeated after a declined offer because the offer had hidden the headline and the score
    // line.
    EndOfLevelSetUp();
    Show(restartButton, true);
    Show(mainMenuButton, true);
    Show(xButton, false);
    Show(watchVideoAdds, false);
    Show(currencyUse, false);
    ShowTerm(rewindText, {});
    ShowTerm(winOrLoseText, kLostTerm);
}

// Restores the layout only. The game state stays paused by EndOfLevelSetUp until other code
// changes it, and alreadyWatchedAdd is not set here, so whoever grants the rewind must set it or
// the next loss brings another offer.
void PausedGamePanelManager::ClosePanelAddRewindActivated() {
    levelIsDone = false;
    Show(pausePanel, false);
    Show(scoreDisplayOnPauseMenuCanvas, false);
    Show(helpButton, true);
    Show(musicButton, true);
    Show(soundButton, true);
    Show(pausedButton, true);
    Show(winOrLoseTextObject, false);
    Show(watchVideoAdds, false);
    Show(currencyUse, false);
    // The offer hid these two buttons, and the plain pause menu needs them again.
    Show(restartButton, true);
    Show(mainMenuButton, true);
    ShowTerm(winOrLoseText, {});
    ShowTerm(rewindText, {});
    if (rewindText) Show(&rewindText->gameObject(), false);
    // Without this reset, closing a later pause menu would emit SkippedRewind and show the defeat
    // screen.
    if (pauseButtonX) pauseButtonX->gameIsLost = false;
    RefreshPausedTitle();
}

void PausedGamePanelManager::ChangeButtonXToLeadToLoseScreen() {
    if (pauseButtonX) pauseButtonX->gameIsLost = true;
}

void PausedGamePanelManager::OnBoostersBack() {
    // levelIsDone stays: a later pause request brings the panel back in its end-of-level mode.
    Show(pausePanel, false);
    RefreshPausedTitle();
}

void PausedGamePanelManager::RefreshPausedTitle() {
    // Derived afresh from the panel and levelIsDone, so it can be called at any time, but only
    // after both are up to date.
    Show(pausedTitle, pausePanel && pausePanel->ActiveSelf() && !levelIsDone);
}

}  // namespace vortex
