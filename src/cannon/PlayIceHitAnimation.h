// A second ice burst at the moment a freezing attack hits the cannon, placed apart from the first.
#pragma once

#include "cannon/IceHitBurst.h"

namespace vortex {

class PlayIceHitAnimation : public IceHitBurst {};

}  // namespace vortex
