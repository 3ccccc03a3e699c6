// Plays a recorded run again without a window: a fresh engine with the run's seed, a save in
// memory holding only the run's start values, a fixed clock, and the run's input put back frame by
// frame at the fixed step, until the level ends or the run's frames are spent. vortex-sim, the
// leaderboard service and tests use it; the player's own save is never touched.
#pragma once

#include "replay/HeadlessLevel.h"
#include "replay/ReplayRun.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vortex {

struct ReplayOutcome;

struct ReplayPlayOptions {
    /// The data folder the levels are read from; empty for the game's own.
    std::string dataDir;
    /// A level file played instead of the data folder's level of the same number.
    std::string levelFile;
    /// A run claiming more frames than this is refused unplayed (a server's limit).
    std::int64_t maxFrames = ReplayLimits::kMaxFrames;
    /// Refuse a run whose level hash is not the hash of the level file here.
    bool checkLevelHash = true;
    /// Seconds per frame; runs are recorded at 1/60.
    float step = 1.0f / 60.0f;
    /// Every event emitted while playing (a trace writer).
    HeadlessLevel::EventObserver onEvent;
    /// Called once the run is played, while its engine still stands (a run summary).
    std::function<void(const Engine& engine, const ReplayOutcome& outcome)> onEnd;
};

struct ReplayOutcome {
    bool won = false;
    bool lost = false;
    int score = 0;
    /// Frames played, up to and including the one in which the level ended.
    std::int64_t frames = 0;
    /// Why the run could not be played (a level that differs, a missing file, over the limit);
    /// empty when it was played to its end.
    std::string error;

    RunResult Result() const { return won ? RunResult::Won : lost ? RunResult::Lost : RunResult::Unfinished; }
};

/// Plays run and says what came of it.
ReplayOutcome PlayReplay(const ReplayRun& run, const ReplayPlayOptions& options = {});

/// Empty when the play came out as the run claims (result, score and frames); otherwise one line
/// saying how they differ ("claimed won with 1520 in 3012 frames, played lost with 900 in 2200").
std::string DescribeMismatch(const ReplayRun& run, const ReplayOutcome& played);

}  // namespace vortex
