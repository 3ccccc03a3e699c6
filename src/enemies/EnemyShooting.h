// A patrolling enemy that fires freezing projectiles at the player's cannon: once as the level
// starts, then after a random pause, then after a fixed pause, and so on for as long as the level
// runs. Each projectile flies in the direction the cannon stood in when it was fired.
#pragma once

#include "enemies/EnemyPatrol.h"
#include "platform/routines/Routine.h"

namespace vortex {

class Animator;
class Prefab;

class EnemyShooting : public EnemyPatrol {
public:
    /// The point aimed at (the cannon); set per scene.
    Transform* CannonTarget = nullptr;
    /// Shortest random pause before a shot, seconds.
    float minShootTime = 0.0f;
    /// Longest random pause before a shot, seconds (drawn with both ends included).
    float maxShootTime = 0.0f;
    /// Template of the projectile (carries EnemyProjectile), spawned from the pool "Djule".
    const Prefab* projectileTemplate = nullptr;
    /// The muzzle flash played on every shot.
    Animator* muzzleEffect = nullptr;
    /// Fixed pause after each shot, seconds.
    float projectileWaitTime = 2.5f;

    /// Starts the firing routine, then fires the opening shot.
    void Start() override;
    /// Fires one projectile at CannonTarget and emits "FiredOnPlayer" with it.
    void Shoot();
    /// The firing routine: random pause, shot, fixed pause, for ever.
    Routine RandomShoot();
};

}  // namespace vortex
