// Builds the score keeper, the leaderboard client stand-in and the pool of floating score texts of a level scene.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the objects inside an open scene build.
void BuildScoring(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
