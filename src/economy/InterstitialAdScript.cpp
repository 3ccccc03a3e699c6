#include "economy/InterstitialAdScript.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

void InterstitialAdScript::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::RestartButton, [this] { OnRestartButton(); });
    events.Subscribe(EventName::LevelWonButton, [this] { OnLevelWonButton(); });
}

void InterstitialAdScript::OnRestartButton() {
    eventName = std::string(EventName::RestartLevel);
    AdRolling();
}

void InterstitialAdScript::OnLevelWonButton() {
    eventName = std::string(EventName::NextLevelActivated);
    AdRolling();
}

void InterstitialAdScript::AdRolling() { engine().events.Emit(eventName); }

}  // namespace vortex
