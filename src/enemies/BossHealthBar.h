// The boss's health and the bar above it: each damaging hit takes one point and shrinks the bar's
// filling; the last point announces the boss's death ("BossDied", exactly once) and the whole bar
// shrinks away.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class Transform;

class BossHealthBar : public Component {
public:
    /// Seconds the filling takes to follow a hit.
    static constexpr float kBarTweenSeconds = 0.2f;
    /// Seconds the whole bar takes to shrink away at death.
    static constexpr float kBarVanishSeconds = 0.3f;

    /// Hits left; the value set with the scene is the boss's full health.
    int bossHealth = 1;
    /// The filling, scaled on x to the share of health left.
    Transform* bar = nullptr;
    /// The whole bar.
    Transform* barObject = nullptr;
    /// Full health, copied from bossHealth on start.
    float maxHealth = 1.0f;

    /// Copies the full health and subscribes to "BossTookDamage".
    void Start() override;

    void OnBossTookDamage();
};

}  // namespace vortex
