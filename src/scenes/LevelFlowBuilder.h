// Builds the level-flow objects of a level scene: scene loading, the player's health, the level
// clock, the freeze timer and the back key.
#pragma once

#include "scenes/LevelDefinition.h"

namespace vortex {

class Scene;

/// Creates the level-flow objects inside an open scene build.
void BuildLevelFlow(Scene& scene, const LevelDefinition& level);

/// Creates the main menu's flow objects: scene loading and the back key, with the menu's top page
/// "MainInterface" (the menus fill it with their pages).
void BuildMainMenuFlow(Scene& scene);

}  // namespace vortex
