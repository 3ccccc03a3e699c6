// Builds the booster bar with its buttons and counts, the field power-up spawner and its pick-up pool, and the bomb effect of a level scene.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the objects inside an open scene build.
void BuildPowerUps(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
