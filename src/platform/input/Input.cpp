#include "platform/input/Input.h"

#include <algorithm>

namespace vortex {

void Input::QueuePointerEvent(PointerEventKind kind, Vector2 at) {
    queuedPointer_ = at;
    if (queuedPointerEvents_.size() < kMaxQueuedPointerEvents) queuedPointerEvents_.push_back({kind, at});
}

void Input::PressPointer(Vector2 screen) { QueuePointerEvent(PointerEventKind::Tap, screen); }

void Input::HoldPointer(Vector2 screen) { QueuePointerEvent(PointerEventKind::Down, screen); }

void Input::ReleasePointer(Vector2 screen) { QueuePointerEvent(PointerEventKind::Up, screen); }

void Input::QueueFrame(const FrameInput& frame) {
    queuedFrame_ = frame;
    frameQueued_ = true;
}

FrameInput Input::Latched() const {
    FrameInput frame;
    frame.pointer = pointer_;
    frame.hovers = pointerHovers_;
    frame.held = held_;
    frame.wentDown = pointerDown_;
    frame.wentUp = pointerUp_;
    frame.releaseFirst = releaseFirst_;
    frame.releaseAt = pointerUp_ ? releaseAt_ : pointer_;
    frame.back = backDown_;
    frame.escape = escape_;
    frame.navigation = navigation_;
    frame.edit = edit_;
    frame.text = text_;
    frame.wheel = wheel_;
    return frame;
}

void Input::LatchQueuedFrame() {
    const FrameInput& frame = queuedFrame_;
    pointer_ = frame.pointer;
    pointerHovers_ = frame.hovers;
    held_ = frame.held;
    pointerDown_ = frame.wentDown;
    pointerUp_ = frame.wentUp;
    releaseFirst_ = frame.releaseFirst;
    releaseAt_ = frame.releaseAt;
    heldAfterFrame_ = frame.Quiet().held;
    pressTaken_ = false;
    backDown_ = frame.back;
    backTaken_ = false;
    escape_ = frame.escape;
    navigation_ = frame.navigation;
    edit_ = frame.edit;
    text_ = frame.text;
    wheel_ = frame.wheel;
    frameQueued_ = false;

    queuedPointer_ = pointer_;
    queuedPointerEvents_.clear();
    queuedBack_ = false;
    queuedEscape_ = false;
    queuedNavigation_ = 0;
    queuedEdit_.clear();
    queuedText_.clear();
    queuedWheel_ = 0.0f;
}

void Input::Latch() {
    if (frameQueued_) {
        LatchQueuedFrame();
        return;
    }
    pointerDown_ = false;
    pointerUp_ = false;
    releaseFirst_ = false;
    pressTaken_ = false;
    bool down = heldAfterFrame_;

    // Take events in order: at most one release and one press per frame, in either order.
    std::size_t used = 0;
    bool lastPositionFromEvent = false;
    while (used < queuedPointerEvents_.size()) {
        PointerEvent& event = queuedPointerEvents_[used];
        if (event.kind == PointerEventKind::Up) {
            if (!down) {
                // A release with nothing held (the window saw the end of a press it never
                // reported) is dropped.
                ++used;
                continue;
            }
            if (pointerUp_) break;
            ++used;
            pointerUp_ = true;
            releaseAt_ = pointer_ = event.at;
            lastPositionFromEvent = true;
            down = false;
            if (pointerDown_) break;  // down then up: a quick click fills the frame
            continue;                 // up first: the next press may still come in this frame
        }
        if (pointerDown_) break;
        pointer_ = event.at;
        lastPositionFromEvent = true;
        if (down) {
            // A second press while held is the same touch: it only moves the pointer.
            ++used;
            continue;
        }
        pointerDown_ = true;
        releaseFirst_ = pointerUp_;
        down = true;
        if (event.kind == PointerEventKind::Tap) {
            // A tap lifts in the frame after its press, before anything queued after it.
            event.kind = PointerEventKind::Up;
            break;
        }
        ++used;
    }
    queuedPointerEvents_.erase(queuedPointerEvents_.begin(),
                               queuedPointerEvents_.begin() + static_cast<std::ptrdiff_t>(used));
    // Moves after the last event are this frame's position once every event has been delivered.
    if (queuedPointerEvents_.empty() || !lastPositionFromEvent) pointer_ = queuedPointer_;

    held_ = pointerDown_ || down;
    heldAfterFrame_ = down;

    backDown_ = queuedBack_;
    escape_ = queuedEscape_;
    backTaken_ = false;
    navigation_ = queuedNavigation_;
    edit_.swap(queuedEdit_);
    wheel_ = queuedWheel_;
    text_.swap(queuedText_);
    queuedText_.clear();

    queuedBack_ = false;
    queuedEscape_ = false;
    queuedNavigation_ = 0;
    queuedEdit_.clear();
    queuedWheel_ = 0.0f;
}

}  // namespace vortex

namespace vortex {

bool Input::EditKeyWentDown(EditKey key) const { return std::find(edit_.begin(), edit_.end(), key) != edit_.end(); }

}  // namespace vortex
