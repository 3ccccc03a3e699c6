/*
 * Spends one point of health on each KrajStaze event and asks the game manager for the Lost state
 * once none is left. Waking fills the health; Start then subscribes to the event.
 */
#include "level/PlayerHealth.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

thread_local PlayerHealth* PlayerHealth::instance = nullptr;

PlayerHealth::~PlayerHealth() {
    // A later instance may already have taken the pointer, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void PlayerHealth::Awake() {
    instance = this;
    if (maxHealth < 1) {
        engine().log.Write("PlayerHealth: maxHealth " + std::to_string(maxHealth) + " is taken as 1");
        maxHealth = 1;
    }
    currentHealth = maxHealth;
}

void PlayerHealth::Start() {
    engine().events.Subscribe(EventName::KrajStaze, [this] { OnKrajStaze(); });
}

void PlayerHealth::OnKrajStaze() { ChangeHealth(-1); }

void PlayerHealth::ChangeHealth(int amountToChange) {
    currentHealth += amountToChange;
    if (currentHealth > 0) return;
    if (GameManager::instance) {
        GameManager::instance->UpdateGameState(GameState::Lost);
    } else {
        engine().log.Write("PlayerHealth: health ran out in a scene without a game manager");
    }
    // Refilled only after the state change. With maxHealth 3, the third event brings the health to
    // 0, requests Lost and leaves 3 again.
    currentHealth = maxHealth;
}

}  // namespace vortex
