#include "cannon/ShotStops.h"

#include "cannon/CanBall.h"
#include "enemies/BossHitWithPowerUp.h"
#include "enemies/EnemyProjectile.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/TriggerWorld.h"

#include <array>

namespace vortex {

namespace {

// Enough for the pass-through things that may lie in front of the first stop (mines, shooters,
// the second ball on the cannon); a guide behind more of them than this ends at the view's edge.
constexpr std::size_t kHitsLooked = 32;

}  // namespace

bool ShotStops::Stops(const GameObject& shot, const GameObject& other) {
    if (CanBall::StopsAt(shot, other)) return true;
    if (const BossHitWithPowerUp* boss = other.GetComponent<BossHitWithPowerUp>()) {
        if (boss->TakesHitFrom(shot)) return true;
    }
    if (const EnemyProjectile* projectile = other.GetComponent<EnemyProjectile>()) {
        if (projectile->firedCanBall && projectile->BreaksOn(shot)) return true;
    }
    return false;
}

ShotStops::Stop ShotStops::First(TriggerWorld& world, const GameObject& shot, Vector3 direction, float reach) {
    const CircleCollider* own = shot.GetComponent<CircleCollider>();
    const float radius = own ? own->WorldShape().radius : 0.0f;
    std::array<RayHit, kHitsLooked> hits;
    const int count = world.CircleCast(shot.transform().Position(), direction, radius, reach, hits);
    for (int i = 0; i < count; ++i) {
        const RayHit& hit = hits[static_cast<std::size_t>(i)];
        if (hit.object && hit.object != &shot && Stops(shot, *hit.object)) return {hit.object, hit.distance};
    }
    return {};
}

}  // namespace vortex
