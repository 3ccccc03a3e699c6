// Builds the patrolling shooters and the ice cannon turrets of a level, from its "enemies" items.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the objects inside an open scene build.
void BuildShootersAndTurrets(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
