// Builds a level's pause, victory and defeat panel with its buttons, and the level screen's pause
// button.
#pragma once

namespace vortex {

class Scene;
struct LevelDefinition;

void BuildPanels(Scene& scene, const LevelDefinition& level);

}  // namespace vortex
