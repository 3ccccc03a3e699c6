/*
 * Feeds each frame's scaled time to Advance, which despawns the object once timer exceeds
 * lifetime_.
 */
#include "scoring/SelfDespawnTimer.h"

#include "platform/core/Engine.h"

namespace vortex {

void SelfDespawnTimer::Update() { Advance(engine().time.DeltaTime()); }

void SelfDespawnTimer::Advance(float seconds) {
    timer += seconds;
    if (timer > lifetime_) engine().pools.Despawn(pool_, gameObject());
}

}  // namespace vortex
