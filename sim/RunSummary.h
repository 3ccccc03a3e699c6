// The summary line of a headless run: the scene, the game state, how the level ended, frames and time run, the level's
// clock, each track's chain (balls on the track, balls still to spawn), and the score with the star
// rating it would earn and the level's saved best.
#pragma once

#include <string>
#include <string_view>

namespace vortex {
class Engine;
}

namespace vortex::sim {

/// The inside of the summary's JSON object for the engine's active scene. outcome ("won", "lost",
/// "playing") is written when given: the end-of-level panels hold a finished level paused, so the
/// game state alone does not tell a win from a pause.
std::string DescribeRun(const Engine& engine, long long frames, std::string_view outcome = {});

}  // namespace vortex::sim
