// A longer effect (a bomb's explosion) that returns itself to the pool "SFX" 1.5 seconds of game time
// after it appeared.
#pragma once

#include "powerups/PowerUpValues.h"
#include "scoring/SelfDespawnTimer.h"

namespace vortex {

class SelfDestructEffect : public SelfDespawnTimer {
public:
    SelfDestructEffect() : SelfDespawnTimer("SFX", PowerUpValues::DespawnTimeBombParticles) {}
};

}  // namespace vortex
