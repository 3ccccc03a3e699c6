// Builds the sound of a scene: the game's sound effects, interface clicks and music players.
#pragma once

namespace vortex {

class Scene;

/// Creates the sound objects inside an open scene build (level scenes and the main menu); a level
/// scene names its world, whose music then plays.
void BuildAudio(Scene& scene, int world = 0);

}  // namespace vortex
