// What the service asks of a played run before it ranks it: the run's bytes go in with the limits
// it must keep, and out comes either what the game's own simulation made of it (won or not, score,
// level, frames played) or why it was not played at all. The service never trusts the client's
// word for any of it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vortex {

/// The bounds a run is held to.
struct RunLimits {
    std::string levelsFolder;                              ///< the service's own level files
    long long maxFrames = 216'000;                         ///< simulation frames played at most
    std::chrono::milliseconds maxWallTime{10'000};         ///< wall time spent playing one run at most
    int maxStartingStock = 99;                             ///< booster stock a run may start with, per kind
    long long maxStartingGems = 10'000;                    ///< gems a run may start with (they buy boosters in play)
};

/// What became of one run.
struct RunVerdict {
    enum class Kind {
        Played,        ///< played to its end: won, score, level and frames are set
        Unreadable,    ///< not a run: truncated, garbage, unknown version
        OtherBuild,    ///< recorded by a build whose simulation this service does not run
        LevelDiffers,  ///< the level is unknown here, or its file differs from the service's
        StocksOverCap, ///< it starts with more boosters than the cap allows
        TooManyFrames, ///< it goes on past the frame limit
        TooSlow,       ///< playing it took longer than the wall-time limit
        NotPlayed,     ///< the service could not play it just now (no player process); try again
    };
    Kind kind = Kind::Unreadable;
    bool won = false;
    std::int32_t score = 0;
    std::int32_t level = 0;
    long long frames = 0;
    std::string detail;  ///< a few words for the log when the run was not played
};

/// Plays a run's bytes under limits. Called from several threads at once.
using RunVerifier = std::function<RunVerdict(std::string_view run, const RunLimits& limits)>;

}  // namespace vortex
