// Command line of vortex-sim, the headless runner: which level, seed, step, run length, input script,
// trace destination and save folder, or the replay file to write or to play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vortex::sim {

struct SimOptions {
    int level = -1;             // --level N
    std::string levelFile;      // --level-file PATH
    std::uint64_t seed = 1;     // --seed S
    float step = 1.0f / 60.0f;  // --step SECONDS
    double seconds = -1.0;      // --seconds T
    long long frames = -1;      // --frames N
    std::string saveDir;        // --save-dir DIR
    std::string scriptPath;     // --script PATH
    std::string tracePath;      // --trace PATH ("-" = standard output)
    bool bot = false;           // --bot
    std::string recordPath;     // --record PATH (the run, as a replay file)
    std::string replayPath;     // --replay PATH (plays a replay file instead of a level)
    bool help = false;
    bool version = false;

    /// Frames to run: from --frames, else --seconds / step, else 10 s of play.
    long long FramesToRun() const;
};

struct ParseResult {
    std::optional<SimOptions> options;
    std::string error;  // set when options is empty
};

/// Reads the arguments (without the program name).
ParseResult ParseSimOptions(const std::vector<std::string>& args);

/// The --help text.
std::string SimUsage();

}  // namespace vortex::sim
