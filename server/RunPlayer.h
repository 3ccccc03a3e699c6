// Plays one submitted run with the game's own simulation, headless, and says what came of it.
// The service never plays a run inside its own process: each run is played by a child process of
// vortex-board itself (its hidden "--play-run" mode), so that a run can be stopped at its time limit
// by ending that process, a run that crashes the simulation costs only the child, and the game's
// one-per-process objects never meet another run's. ChildRunVerifier is the service's side of it,
// PlayRunHere the child's.
#pragma once

#include "RunVerifier.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// The first argument that starts the child mode.
inline constexpr std::string_view kPlayRunArgument = "--play-run";

/// Checks the run (format, build, frames, starting stocks, the level file's hash against the file
/// in limits.levelsFolder) and plays it in this process. Not safe to call from two threads at once.
RunVerdict PlayRunHere(std::string_view run, const RunLimits& limits);

/// The verdict as the one line a child writes, and back; nullopt for a line that is not one.
std::string VerdictLine(const RunVerdict& verdict);
std::optional<RunVerdict> ReadVerdictLine(std::string_view line);

/// The child mode: args are what follows kPlayRunArgument (levels folder, frame limit, stock cap);
/// reads the run on standard input, writes its verdict line on standard output. Exit status 0
/// when a verdict was written, 2 for bad arguments.
int PlayRunMain(const std::vector<std::string>& args);

/// A verifier that plays each run in a fresh child process of program (vortex-board itself),
/// which it ends when the run is over its wall-time limit.
RunVerifier ChildRunVerifier(std::string program);

}  // namespace vortex
