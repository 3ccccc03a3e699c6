// Records the run of a level as it is played: the save values it starts from, then every latched
// frame of input (only frames that differ from the quiet frame before them), until the level ends.
// Whatever drives the engine (the window, a script, the bot) is recorded the same way.
#pragma once

#include "replay/ReplayRun.h"

#include <cstdint>
#include <string>

namespace vortex {

class SaveFile;

class ReplayRecorder {
public:
    /// Starts a run of level: the start values are read from save now, so call it before the
    /// level's objects are built (they read the save as they start). seed is the random
    /// generator's seed for the level; levelHash the SHA-256 of its file.
    void Begin(const SaveFile& save, int level, std::string levelHash, std::uint64_t seed);
    /// One latched frame of the run (from the engine's latch observer); ignored when not recording.
    void RecordFrame(const FrameInput& input);
    /// The run ended with the last recorded frame: recording stops and Run holds the whole run.
    void End(RunResult result, int score);

    /// True between Begin and End.
    bool Recording() const { return recording_; }
    /// True once a run has ended (and until the next Begin).
    bool HasRun() const { return ended_; }
    /// The run so far, or the whole run once ended.
    const ReplayRun& Run() const { return run_; }
    /// Empty while the run fits a replay file; otherwise why it does not (it ran past the frame
    /// limit, a frame held more text than a file keeps). Such a run is not kept.
    const std::string& Overflow() const { return overflow_; }

private:
    ReplayRun run_;
    FrameInput previous_;
    bool recording_ = false;
    bool ended_ = false;
    std::string overflow_;
};

}  // namespace vortex
