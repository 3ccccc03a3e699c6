/*
 * Adds each frame's scaled time to timer and despawns the object once DespawnTimeBombParticles is
 * exceeded.
 */
#include "scoring/SelfDestructEffect.h"

#include "platform/core/Engine.h"
#include "powerups/PowerUpValues.h"

namespace vortex {

void SelfDestructEffect::Update() {
    timer += engine().time.DeltaTime();
    if (timer > PowerUpValues::DespawnTimeBombParticles) engine().pools.Despawn("SFX", gameObject());
}

}  // namespace vortex
