/*
 * Fires projectiles from a patrolling enemy on a repeating timer. Start launches the RandomShoot
 * routine, and both call Shoot, which takes a projectile from the pool, aims it, sets it flying
 * and announces it. The patrol movement comes from the base class and runs independently of the
 * firing.
 */
#include "enemies/EnemyShooting.h"

#include "enemies/EnemyProjectile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Animator.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <string>
#include <string_view>

namespace vortex {

namespace {
constexpr std::string_view kProjectilePool = "Djule";
constexpr std::string_view kMuzzleAnimation = "Muzzle";
}  // namespace

void EnemyShooting::Start() {
    // The routine's first step only draws the first pause, so the opening shot still falls in
    // the level's first frame.
    StartRoutine(RandomShoot());
    Shoot();
}

Routine EnemyShooting::RandomShoot() {
    for (;;) {
        co_await WaitSeconds{engine().random.RangeFloat(minShootTime, maxShootTime)};
        Shoot();
        // This pause adds to the random one: with a range of 1 to 3 seconds and the default 2.5,
        // shots follow each other after 3.5 to 5.5 seconds.
        co_await WaitSeconds{projectileWaitTime};
    }
}

void EnemyShooting::Shoot() {
    ObjectPool* pool = engine().pools.Find(kProjectilePool);
    if (pool == nullptr || projectileTemplate == nullptr) {
        engine().log.Write(LogSeverity::Warning, "EnemyShooting",
                           gameObject().Name() + ": no projectile to fire (pool \"Djule\" or template missing)");
        return;
    }
    const Vector3 from = transform().Position();
    GameObject& shot = pool->Spawn(*projectileTemplate, from, Quaternion::Identity());
    EnemyProjectile* projectile = shot.GetComponent<EnemyProjectile>();
    if (projectile == nullptr) {
        engine().log.Write(
            LogSeverity::Warning, "EnemyShooting",
            gameObject().Name() + ": projectile template " + projectileTemplate->Name() + " has no EnemyProjectile");
        // The object has already left the pool, so it is handed back before giving up.
        pool->Despawn(shot);
        return;
    }
    // The projectile's Update does nothing until this flag is set.
    projectile->firedCanBall = true;
    // The direction is taken now: the projectile does not home on a cannon that moves later.
    const Vector3 aim = CannonTarget != nullptr ? CannonTarget->Position() : from;
    projectile->targetCanBall = (aim - from).Normalized();
    projectile->speedCanBall = PowerUpValues::EnemyProjectileDefaultSpeed;
    // The shatter effect appears at this position, so it has to be right even if the projectile is
    // hit before its first step.
    projectile->vektorPozicije = from;

    EventBus& events = engine().events;
    // Stored before the emit so that handlers of the event can look up which projectile was fired.
    events.SetValue(EventName::FiredOnPlayer, &shot);
    if (muzzleEffect != nullptr) muzzleEffect->Play(kMuzzleAnimation);
    events.Emit(EventName::FiredOnPlayer);
}

}  // namespace vortex
