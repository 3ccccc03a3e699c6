// Builds the level HUD (level number, score, progress bar, three stars and flying stars, praise text) and the pop effects on "SpecialEffects" of a level scene.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the objects inside an open scene build.
void BuildHud(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
