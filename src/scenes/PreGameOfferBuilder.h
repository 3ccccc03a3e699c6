// Builds a level's pre-game offer screen (shown from level 16 on) and its manager.
#pragma once

namespace vortex {

class Scene;

void BuildPreGameOffer(Scene& scene);

}  // namespace vortex
