/*
 * Returns the VORTEX_VERSION macro, fixed at compile time, as a string.
 */
#include "replay/GameBuild.h"

namespace vortex {

std::string GameBuild() { return VORTEX_VERSION; }

}  // namespace vortex
