/*
 * Walks the sparse inputs with one cursor, which works only while they are in increasing frame
 * order.
 */
#include "replay/ReplayInputFeed.h"

namespace vortex {

const FrameInput& ReplayInputFeed::Next() {
    if (nextInput_ < run_.inputs.size() && run_.inputs[nextInput_].frame == frame_) {
        current_ = run_.inputs[nextInput_++].input;
    } else {
        current_ = current_.Quiet();
    }
    ++frame_;
    return current_;
}

}  // namespace vortex
