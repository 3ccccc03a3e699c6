// The game's own version, as recorded runs name it.
#pragma once

#include <string>

namespace vortex {

/// The project version this program was built as ("1.4.0").
std::string GameBuild();

}  // namespace vortex
