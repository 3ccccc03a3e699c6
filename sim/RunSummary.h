// The summary line of a headless run: the scene, the game state, frames and time run, and each
// track's chain (balls on the track, balls still to spawn).
#pragma once

#include <string>

namespace vortex {
class Engine;
}

namespace vortex::sim {

/// The inside of the summary's JSON object for the engine's active scene.
std::string DescribeRun(const Engine& engine, long long frames);

}  // namespace vortex::sim
