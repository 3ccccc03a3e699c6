#include "powerups/LightiningScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

#include <array>
#include <utility>
#include <vector>

namespace vortex {

void LightiningScript::ShootLightiningLaser() {
    Engine& e = engine();
    std::array<RayHit, kMaxHits> hits{};
    // Every collider counts: chain balls, walls, enemies and pick-ups alike. The hits stay in the
    // query's order; nobody relies on a sorting of their own.
    const int count = e.physics.Raycast(transform().Position(), target, kReach, hits);
    std::vector<GameObject*> struck;
    struck.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) struck.push_back(hits[static_cast<std::size_t>(i)].object);
    e.events.SetValue(EventName::LightiningHit, std::move(struck));
    e.events.Emit(EventName::LightiningHit);
    e.pools.Despawn("Djule", gameObject());
}

}  // namespace vortex
