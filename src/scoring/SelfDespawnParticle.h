// A short effect (pop particles, an ice shatter) that returns itself to the pool "SFX" 0.3 seconds of
// game time after it appeared.
#pragma once

#include "powerups/PowerUpValues.h"
#include "scoring/SelfDespawnTimer.h"

namespace vortex {

class SelfDespawnParticle : public SelfDespawnTimer {
public:
    SelfDespawnParticle() : SelfDespawnTimer("SFX", PowerUpValues::DespawnTimePop) {}
};

}  // namespace vortex
