// A recorded run of one level: everything needed to play it again and see the same game (the
// build, the level and its file's hash, the random seed, the save values the level starts from,
// every frame's input) and what the player's copy said came of it. Written and read by ReplayFile.
#pragma once

#include "platform/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vortex {

/// How a run ended: the level won or lost, or the run stopped first.
enum class RunResult { Won, Lost, Unfinished };

/// One save value the level reads when it starts (a booster stock, the gems, ...).
struct StartValue {
    std::string key;
    int value = 0;

    bool operator==(const StartValue&) const = default;
};

/// The input of one frame of the run, counted from 0 (the first frame after the level loaded).
struct ReplayFrame {
    std::int64_t frame = 0;
    FrameInput input;

    bool operator==(const ReplayFrame&) const = default;
};

struct ReplayRun {
    int formatVersion = 1;
    /// The game's version that played the run ("1.4.0").
    std::string build;
    /// Build index of the level, 1 to 80.
    int level = 1;
    /// SHA-256 of the level file's bytes, 64 lowercase hex digits.
    std::string levelHash;
    /// The random generator's seed when the level loaded.
    std::uint64_t seed = 1;
    /// The save values the level starts from, sorted by key; a key not listed was not in the save.
    std::vector<StartValue> start;
    RunResult result = RunResult::Unfinished;
    int score = 0;
    /// Frames the run lasted, up to and including the one in which the level ended.
    std::int64_t frames = 0;
    /// Frames whose input differs from the quiet frame after the one before (FrameInput::Quiet),
    /// in increasing frame order; the first frame's predecessor is a quiet pointer at (0, 0).
    std::vector<ReplayFrame> inputs;

    bool operator==(const ReplayRun&) const = default;
};

/// Bounds every run and file keeps, so a reader or a server never holds more than this.
struct ReplayLimits {
    static constexpr int kFormatVersion = 1;
    /// An hour of play at 60 frames a second.
    static constexpr std::int64_t kMaxFrames = 60LL * 60 * 60;
    /// At most one changed input per frame.
    static constexpr std::size_t kMaxInputs = static_cast<std::size_t>(kMaxFrames);
    /// Enough for an hour of a mouse moving every frame.
    static constexpr std::size_t kMaxFileBytes = 8u * 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = 2048;
    static constexpr std::size_t kMaxTextBytes = 256;
    static constexpr std::size_t kMaxEditKeys = 64;
    static constexpr std::size_t kMaxStartValues = 16;
    static constexpr std::size_t kMaxBuildBytes = 64;
    static constexpr int kMaxScore = 1000000000;
    /// Pointer positions are reference-screen pixels; a window may report some way outside.
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr float kMaxWheel = 10000.0f;
};

/// "won", "lost", "unfinished".
const char* RunResultName(RunResult result);

}  // namespace vortex
