// Builds the boss of a boss level (its "bosses" items) and the level's mines, walls, frost bombs and warning lights (its "hazards" items).
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the objects inside an open scene build.
void BuildBossesAndHazards(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
