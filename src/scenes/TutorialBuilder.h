// Builds the first levels' tutorial: its component, the darkening canvas with the highlight, and the
// arrow. Every level gets them; only the tutorial levels use them.
#pragma once

namespace vortex {

class Scene;

void BuildTutorial(Scene& scene);

}  // namespace vortex
