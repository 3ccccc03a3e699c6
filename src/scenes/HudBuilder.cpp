#include "scenes/HudBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildHud(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
