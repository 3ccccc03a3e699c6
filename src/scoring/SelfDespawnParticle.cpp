/*
 * Adds each frame's scaled time to timer and despawns the object once DespawnTimePop is exceeded.
 */
#include "scoring/SelfDespawnParticle.h"

#include "platform/core/Engine.h"
#include "powerups/PowerUpValues.h"

namespace vortex {

void SelfDespawnParticle::Update() {
    timer += engine().time.DeltaTime();
    if (timer > PowerUpValues::DespawnTimePop) engine().pools.Despawn("SFX", gameObject());
}

}  // namespace vortex
