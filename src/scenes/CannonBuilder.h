// Builds the player's cannon on the scene object "Top": its components with their per-level tuning,
// and the pool "Djule" of cannon balls, power balls and lightning effects.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class GameObject;
class Scene;

/// Fills the cannon object inside an open scene build; the palette materials exist already.
void BuildCannon(Scene& scene, const LevelDefinition& level, GameObject& top);

}  // namespace vortex
