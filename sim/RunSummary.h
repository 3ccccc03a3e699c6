// The summary line of a headless run: the scene, the game state, frames and time run, the level's
// clock, each track's chain (balls on the track, balls still to spawn), and the score with the star
// rating it would earn and the level's saved best.
#pragma once

#include <string>

namespace vortex {
class Engine;
}

namespace vortex::sim {

/// The inside of the summary's JSON object for the engine's active scene.
std::string DescribeRun(const Engine& engine, long long frames);

}  // namespace vortex::sim
