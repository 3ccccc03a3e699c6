// The replay file: a recorded run as lines of text, small enough to attach to a bug report and
// read by eye (docs/replay-format.md describes it). Reading checks every line, field and range and
// the order of the frames, so a bad file gives one line saying where and what, never a bad run.
#pragma once

#include "replay/ReplayRun.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortex {

struct ReplayReadResult {
    std::optional<ReplayRun> run;
    /// "level-07.replay:12: frame 40 comes after frame 52"; empty when read.
    std::string error;

    bool Ok() const { return run.has_value(); }
};

/// Says what is wrong with run as a file would hold it (a range, the frames' order, a limit);
/// empty when it can be written and read back unchanged.
std::string CheckReplay(const ReplayRun& run);

/// The run as file text. The run must pass CheckReplay (SaveReplayFile checks it).
std::string WriteReplay(const ReplayRun& run);

/// Reads a run from file text; sourceName names it in the error.
ReplayReadResult ReadReplay(std::string_view text, std::string_view sourceName);

/// Reads a run from a regular file of at most ReplayLimits::kMaxFileBytes.
ReplayReadResult LoadReplayFile(const std::string& path);

/// Writes the run as the whole file at path (replaced at once, never half written). False with
/// one line in error when the run fails CheckReplay or the file cannot be written.
bool SaveReplayFile(const std::string& path, const ReplayRun& run, std::string& error);

}  // namespace vortex
