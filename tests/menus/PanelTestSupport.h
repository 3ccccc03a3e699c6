// A level scene with the pause, victory and defeat panel, for the panel tests: presses on named
// buttons go through the real input and interface step, and the panel's parts are looked up by name.
#pragma once

#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "menus/PausedGamePanelManager.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vortex::test {

struct PanelLevel {
    PanelLevel() : PanelLevel(LevelHarness::ReadFixture("panels/panel.json")) {}
    explicit PanelLevel(std::string_view levelJson) : level(levelJson) { level.Frames(2); }

    LevelHarness level;

    Engine& engine() { return level.engine; }
    Scene& scene() { return level.scene(); }
    GameManager& game() { return *GameManager::instance; }
    GameState State() { return game().gameState; }
    PausedGamePanelManager& manager() { return Require<PausedGamePanelManager>(Object("PausedGamePanelManager")); }

    /// The object by name, shown or not (a failed test when it is missing).
    GameObject& Object(std::string_view name) {
        if (GameObject* found = scene().FindIncludingInactive(name)) return *found;
        ADD_FAILURE() << "no object " << name;
        return scene().CreateObject("missing " + std::string(name));
    }
    bool Shown(std::string_view name) { return Object(name).ActiveInHierarchy(); }
    const std::string& TextOf(std::string_view name) { return Require<UIText>(Object(name)).Text(); }
    std::string Term(std::string_view term) { return engine().localisation.Translate(term); }

    /// A tap on the screen point: down in one frame, up in the next.
    void Tap(Vector2 at) {
        engine().input.PressPointer(at);
        level.Frames(2);
    }
    /// A tap on the middle of a named button.
    void Press(std::string_view button) {
        const Vector3 at = Object(button).transform().Position();
        Tap({at.x, at.y});
    }
    void Emit(std::string_view event) { engine().events.Emit(event); }
    /// The track empties and the victory run ends: the victory card opens.
    void Win() {
        engine().events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {1, 0.0f});
        Emit(EventName::PobedaNaOvomMenadzeru);
        engine().events.SetDataGroup(EventName::VictoryMarkerFinished, {1});
        Emit(EventName::VictoryMarkerFinished);
    }
    /// The first loss of the level: the state becomes Lost and "LevelLost" follows a frame later.
    void Lose() {
        game().UpdateGameState(GameState::Lost);
        level.Frames(1);
    }
};

}  // namespace vortex::test
