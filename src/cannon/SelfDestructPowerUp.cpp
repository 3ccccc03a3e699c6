#include "cannon/SelfDestructPowerUp.h"

#include "platform/core/Engine.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

void SelfDestructPowerUp::Update() {
    timer += engine().time.DeltaTime();
    // Strictly greater; it repeats every frame until the pick-up is despawned, which switches it off.
    if (timer > PowerUpValues::DespawnTime) engine().events.Emit(EventName::PowerUpActivated);
}

}  // namespace vortex
