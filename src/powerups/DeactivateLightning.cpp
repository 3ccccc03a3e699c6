/*
 * Adds up frame time and returns the beam to pool "Djule" once past 0.3 seconds.
 */
#include "powerups/DeactivateLightning.h"

#include "platform/core/Engine.h"
#include "powerups/PowerUpValues.h"

namespace vortex {

void DeactivateLightning::Update() {
    timer += engine().time.DeltaTime();
    if (timer > PowerUpValues::LightiningDespawn) engine().pools.Despawn("Djule", gameObject());
}

}  // namespace vortex
