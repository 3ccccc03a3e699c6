/*
 * Brings the menu, restart and next-level events and direct level picks together in ClearAndLoad,
 * which empties the routine scheduler and the event bus before it asks for the scene. This
 * handler's own subscriptions go with the rest, so the next scene's handler has to subscribe again
 * in its Start.
 */
#include "level/LevelHandler.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

thread_local LevelHandler* LevelHandler::instance = nullptr;

LevelHandler::~LevelHandler() {
    // Leaves the pointer alone when another handler has already taken it over in Awake.
    if (instance == this) instance = nullptr;
}

void LevelHandler::Awake() { instance = this; }

void LevelHandler::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::MainMenuButton, [this] { OnMainMenuButton(); });
    events.Subscribe(EventName::RestartLevel, [this] { OnRestartLevel(); });
    events.Subscribe(EventName::NextLevelActivated, [this] { OnNextLevelActivated(); });
}

int LevelHandler::ReturnCurrentLevel() const {
    const SaveFile& save = engine().Save();
    return save.HasKey("savedLevel") ? save.LoadInt("savedLevel") : 0;
}

void LevelHandler::StopAllRunningProcesses() {
    Engine& e = engine();
    e.routines.KillAll();
    e.events.StopAll();
    e.events.DisposeAll();
}

void LevelHandler::ClearAndLoad(int buildIndex) {
    StopAllRunningProcesses();
    engine().scenes.LoadScene(buildIndex);
}

void LevelHandler::LoadSpecificLevel(int level) {
    // Tested before anything is cleared, because the current scene could not carry on once its
    // routines and subscriptions were gone.
    if (!engine().scenes.SceneExists(level)) {
        engine().log.Write("LoadSpecificLevel: there is no scene " + std::to_string(level));
        return;
    }
    ClearAndLoad(level);
}

void LevelHandler::OnMainMenuButton() { ClearAndLoad(kMainMenuBuildIndex); }

void LevelHandler::OnRestartLevel() { ClearAndLoad(engine().scenes.ActiveBuildIndex()); }

void LevelHandler::OnNextLevelActivated() {
    // From the last level, 80, next is 81 and the menu loads instead.
    const int next = engine().scenes.ActiveBuildIndex() + 1;
    // Past the last level, or on a level whose successor is not shipped, "next" leads back to the
    // main menu: the player lands on the level picker instead of an empty scene.
    if (next > kLastLevelBuildIndex || !engine().scenes.SceneExists(next)) {
        ClearAndLoad(kMainMenuBuildIndex);
        return;
    }
    ClearAndLoad(next);
}

}  // namespace vortex
