#include "platform/input/Input.h"

namespace vortex {

void Input::PressPointer(Vector2 screen) {
    queuedPointer_ = screen;
    queuedDown_ = true;
    queuedLiftNextFrame_ = true;
}

void Input::HoldPointer(Vector2 screen) {
    queuedPointer_ = screen;
    queuedDown_ = true;
    queuedLiftNextFrame_ = false;
}

void Input::ReleasePointer(Vector2 screen) {
    queuedPointer_ = screen;
    queuedUp_ = true;
    queuedLiftNextFrame_ = false;
}

void Input::Latch() {
    pointer_ = queuedPointer_;
    pointerDown_ = queuedDown_;
    pointerUp_ = queuedUp_;
    // Down and up in one frame (a quick click between two frames) is held for that frame only.
    heldAfterFrame_ = (heldAfterFrame_ || pointerDown_) && !pointerUp_;
    held_ = pointerDown_ || heldAfterFrame_;
    pressTaken_ = false;
    backDown_ = queuedBack_;
    navigation_ = queuedNavigation_;
    edit_ = queuedEdit_;
    text_.swap(queuedText_);
    queuedText_.clear();

    queuedDown_ = false;
    queuedBack_ = false;
    queuedNavigation_ = 0;
    queuedEdit_ = 0;
    // A tap lifts in the frame after its press.
    queuedUp_ = pointerDown_ && queuedLiftNextFrame_;
    if (pointerDown_) queuedLiftNextFrame_ = false;
}

}  // namespace vortex
