/*
 * Builds a ReplayRun between Begin and End, one RecordFrame per latched frame. Begin resets all
 * state, so the same recorder serves run after run; End without a Begin does nothing.
 */
#include "replay/ReplayRecorder.h"

#include "replay/GameBuild.h"
#include "replay/StartValues.h"

namespace vortex {

void ReplayRecorder::Begin(const SaveFile& save, int level, std::string levelHash, std::uint64_t seed) {
    run_ = ReplayRun{};
    run_.build = GameBuild();
    run_.level = level;
    run_.levelHash = std::move(levelHash);
    run_.seed = seed;
    run_.start = CaptureStartValues(save, level);
    previous_ = FrameInput{};
    recording_ = true;
    ended_ = false;
    overflow_.clear();
}

void ReplayRecorder::RecordFrame(const FrameInput& input) {
    if (!recording_) return;
    if (run_.frames >= ReplayLimits::kMaxFrames) {
        // The first reason is the one kept; later frames are dropped and frames stays at the
        // limit.
        if (overflow_.empty()) overflow_ = "the run is longer than " + std::to_string(ReplayLimits::kMaxFrames) + " frames";
        return;
    }
    const std::int64_t frame = run_.frames++;
    // A skipped frame has already been counted, and previous_ stays at the last stored input.
    if (input == previous_.Quiet()) return;
    if (input.text.size() > ReplayLimits::kMaxTextBytes && overflow_.empty()) {
        overflow_ = "frame " + std::to_string(frame) + " holds more typed text than a replay keeps";
    }
    run_.inputs.push_back({frame, input});
    previous_ = input;
}

void ReplayRecorder::End(RunResult result, int score) {
    if (!recording_) return;
    recording_ = false;
    ended_ = true;
    run_.result = result;
    run_.score = score;
}

}  // namespace vortex
