#include "platform/services/BuildSettings.h"

namespace vortex {

BuildSettings BuildSettings::Load(const std::string&, Log&) { return {}; }

}  // namespace vortex
