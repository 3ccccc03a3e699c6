/*
 * Answers SpawnPopParticles by storing the position from slot 0 of the event's group, then
 * spawning the effect whose index matches the material of the ball in slot 1. Start has to run
 * before the first pop: it subscribes the handler and publishes instance, from which
 * SpawnAndMoveStar reads its fallback position.
 */
#include "scoring/SpawnPop.h"

#include "chain/BallMovement.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "wiring/EventName.h"

#include <algorithm>

namespace vortex {

namespace {
constexpr std::string_view kEffectPool = "SFX";
}  // namespace

thread_local SpawnPop* SpawnPop::instance = nullptr;

SpawnPop::~SpawnPop() {
    // Another SpawnPop may have taken over in its own Start, so only the current holder clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

void SpawnPop::Start() {
    instance = this;
    engine().events.Subscribe(EventName::SpawnPopParticles, [this] { OnSpawnPopParticles(); });
    if (popParticles.size() != materials.size()) {
        engine().log.Write("SpawnPop: " + std::to_string(popParticles.size()) + " pop effects for " +
                           std::to_string(materials.size()) + " colours; the extra ones play nothing");
    }
}

void SpawnPop::OnSpawnPopParticles() {
    EventBus& events = engine().events;
    // Stored before any check, so the early returns below still leave the position up to date.
    locationToSpawnAt = events.GetGroupVector3(EventName::SpawnPopParticles, 0);

    const auto* ball = dynamic_cast<const BallMovement*>(events.GetGroupComponent(EventName::SpawnPopParticles, 1));
    if (!ball) return;
    // The shorter list sets the limit, so neither index can run past its end.
    const std::size_t count = std::min(materials.size(), popParticles.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (materials[i] != ball->material) continue;
        // A colour whose effect is missing plays nothing; the spot is remembered all the same.
        if (!popParticles[i]) return;
        ObjectPool* pool = engine().pools.Find(kEffectPool);
        if (!pool) {
            engine().log.Write("SpawnPop: no pool SFX for the pop effects");
            return;
        }
        pool->Spawn(*popParticles[i], locationToSpawnAt, Quaternion::Identity());
        return;
    }
}

}  // namespace vortex
