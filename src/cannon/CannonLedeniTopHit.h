// The ice burst on the cannon at the moment a freezing attack hits it ("ledeni top": ice cannon).
#pragma once

#include "cannon/IceHitBurst.h"

namespace vortex {

class CannonLedeniTopHit : public IceHitBurst {};

}  // namespace vortex
