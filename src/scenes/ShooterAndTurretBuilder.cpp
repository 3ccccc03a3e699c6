#include "scenes/ShooterAndTurretBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildShootersAndTurrets(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
