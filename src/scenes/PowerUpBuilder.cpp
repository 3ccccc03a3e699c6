#include "scenes/PowerUpBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildPowerUps(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
