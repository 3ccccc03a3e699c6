// Builds the screen effects of a level scene: the camera shake and what sets it off, the spinning
// holes at the tracks' ends, the start portals' pictures and the cannon's thruster flames.
#pragma once

namespace vortex {

class Scene;

/// Creates the effect objects inside an open scene build, after the tracks and the cannon.
void BuildEffects(Scene& scene);

}  // namespace vortex
