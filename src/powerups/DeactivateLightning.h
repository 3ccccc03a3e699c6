// The lightning beam's picture: it returns itself to the pool "Djule" 0.3 seconds of game time after
// it appeared.
#pragma once

#include "powerups/PowerUpValues.h"
#include "scoring/SelfDespawnTimer.h"

namespace vortex {

class DeactivateLightning : public SelfDespawnTimer {
public:
    DeactivateLightning() : SelfDespawnTimer("Djule", PowerUpValues::LightiningDespawn) {}
};

}  // namespace vortex
