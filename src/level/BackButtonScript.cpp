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
        e.log.Write("BackButtonScript: back key in a scene without a game manager");
        return;
    }
    switch (GameManager::instance->ReturnGameState()) {
        case GameState::MainMenu:
            if (MainInterface && MainInterface->ActiveInHierarchy()) {
                e.RequestQuit();
            } else {
                e.events.Emit(EventName::BackButtonWorldHUD);
            }
            break;
        case GameState::Paused: e.events.Emit(EventName::MainMenuButton); break;
        case GameState::Running: e.events.Emit(EventName::PauseButton); break;
        case GameState::Victory:
        case GameState::Lost: break;
    }
}

}  // namespace vortex
