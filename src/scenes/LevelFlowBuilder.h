// Builds the level-flow objects of a level scene: scene loading, the player's health, the level
// clock, the freeze timer and the back key.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the level-flow objects inside an open scene build.
void BuildLevelFlow(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
