// How a boss reacts to hits: a hit while the shield is up only bounces off ("HitShield"); any other
// hit costs health ("BossTookDamage"), flashes the boss and raises the shield for shieldDuration.
// When the boss dies it explodes and dissolves, its track stops being fed, and once it has faded
// the level is over ("FinishedBossLevel").
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class Animator;
class BallManager;
class GameObject;
class Material;

class BossAnimationScript : public Component {
public:
    /// Name of the animation the shield particles play when the shield rises.
    static constexpr std::string_view kShieldUp = "ShieldUp";
    /// Name of the animation the explosion plays when the boss dies.
    static constexpr std::string_view kDetonate = "Detonate";
    /// Seconds the dissolve takes.
    static constexpr float kFadeDuration = 0.4f;

    GameObject* shieldObject = nullptr;
    GameObject* detonate = nullptr;
    Animator* shieldParticles = nullptr;
    /// Seconds the shield stays up after a damaging hit.
    float shieldDuration = 1.0f;
    BallManager* ballManager = nullptr;
    /// A hit flash is requested.
    bool shakeOn = false;
    /// The boss's own material, taken from its renderer on start.
    Material* mat = nullptr;
    /// Seconds of one hit flash.
    const float shakeDuration = 0.1f;
    bool shieldsActive = false;
    RoutineId shieldRunning;

    /// Takes the material, subscribes to "HitBoss" and "BossDied", starts the hit-flash routine.
    void Start() override;

    void OnHitBoss();
    void OnBossDied();

    /// True once "BossDied" has been heard: later hits change nothing.
    bool IsDead() const { return dead_; }

private:
    Routine ShieldRoutine();
    Routine HitFlash();
    Routine Fade();

    bool dead_ = false;
};

}  // namespace vortex
