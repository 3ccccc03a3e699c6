// What the player did this frame, in reference-screen pixels (1280 x 720, origin bottom-left):
// where the pointer is, whether it went down, and whether the device back key went down. Back ends
// (the window, the headless script, the bot) queue presses; the frame's input step latches them.
#pragma once

#include "platform/math/Vector2.h"

namespace vortex {

class Input {
public:
    // Back-end side: record what happened since the last frame.
    /// Moves the pointer (reference-screen pixels).
    void MovePointer(Vector2 screen) { queuedPointer_ = screen; }
    /// The pointer went down at that position.
    void PressPointer(Vector2 screen) {
        queuedPointer_ = screen;
        queuedDown_ = true;
    }
    void PressBack() { queuedBack_ = true; }

    /// The frame's input step: what was queued becomes this frame's input.
    void Latch() {
        pointer_ = queuedPointer_;
        pointerDown_ = queuedDown_;
        backDown_ = queuedBack_;
        queuedDown_ = queuedBack_ = false;
    }

    // Game side: this frame's input.
    Vector2 PointerPosition() const { return pointer_; }
    /// True in the frame in which the pointer went down.
    bool PointerWentDown() const { return pointerDown_; }
    /// True in the frame in which the back key went down.
    bool BackWentDown() const { return backDown_; }

    void Reset() { *this = Input{}; }

private:
    Vector2 queuedPointer_;
    bool queuedDown_ = false;
    bool queuedBack_ = false;
    Vector2 pointer_;
    bool pointerDown_ = false;
    bool backDown_ = false;
};

}  // namespace vortex
