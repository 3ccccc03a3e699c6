// The player's health in a level: each ball that reaches a hole, on any track, costs one point;
// when the points run out the level is lost, and the health is full again for whatever follows
// (a rewind plays on with the level's whole health). The scene's one instance is reached through
// PlayerHealth::instance.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class PlayerHealth : public Component {
public:
    /// The player health of the current scene; set when it wakes, cleared when it goes.
    static thread_local PlayerHealth* instance;

    PlayerHealth() = default;
    ~PlayerHealth() override;

    /// How many balls may reach a hole before the level is lost (per level, at least 1).
    int maxHealth = 3;
    /// Health left; maxHealth when the component wakes.
    int currentHealth = 0;

    void Awake() override;
    void Start() override;

    int ReturnPlayerHealth() const { return currentHealth; }
    /// Adds amountToChange (negative to hurt); at 0 or below the level is lost and the health
    /// starts full again.
    void ChangeHealth(int amountToChange);

    void OnKrajStaze();
};

}  // namespace vortex
