// Gives back a recorded run's input frame by frame: the listed frames as they were, the frames in
// between as the quiet frame after the one before. The headless player and the window's "watch"
// queue each into the engine's input before its latch.
#pragma once

#include "replay/ReplayRun.h"

#include <cstddef>
#include <cstdint>

namespace vortex {

class ReplayInputFeed {
public:
    /// Reads run's inputs (not copied: run must outlive the feed).
    explicit ReplayInputFeed(const ReplayRun& run) : run_(run) {}

    /// The input of the next frame (frame 0 first).
    const FrameInput& Next();
    /// The frame Next gives next.
    std::int64_t Frame() const { return frame_; }
    /// True once every frame of the run has been given.
    bool Done() const { return frame_ >= run_.frames; }

private:
    const ReplayRun& run_;
    std::size_t nextInput_ = 0;
    std::int64_t frame_ = 0;
    FrameInput current_;
};

}  // namespace vortex
