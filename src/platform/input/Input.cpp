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
    FrameInput frame = latched_;
    frame.hovers = pointerHovers_;
    if (!frame.wentUp) frame.releaseAt = frame.pointer;
    return frame;
}

void Input::LatchQueuedFrame() {
    latched_ = queuedFrame_;
    pointerHovers_ = queuedFrame_.hovers;
    heldAfterFrame_ = queuedFrame_.Quiet().held;
    pressTaken_ = false;
    backTaken_ = false;
    frameQueued_ = false;

    queuedPointer_ = latched_.pointer;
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
    latched_.wentDown = false;
    latched_.wentUp = false;
    latched_.releaseFirst = false;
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
            if (latched_.wentUp) break;
            ++used;
            latched_.wentUp = true;
            latched_.releaseAt = latched_.pointer = event.at;
            lastPositionFromEvent = true;
            down = false;
            if (latched_.wentDown) break;  // down then up: a quick click fills the frame
            continue;                      // up first: the next press may still come in this frame
        }
        if (latched_.wentDown) break;
        latched_.pointer = event.at;
        lastPositionFromEvent = true;
        if (down) {
            // A second press while held is the same touch: it only moves the pointer.
            ++used;
            continue;
        }
        latched_.wentDown = true;
        latched_.releaseFirst = latched_.wentUp;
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
    if (queuedPointerEvents_.empty() || !lastPositionFromEvent) latched_.pointer = queuedPointer_;

    latched_.held = latched_.wentDown || down;
    heldAfterFrame_ = down;

    latched_.back = queuedBack_;
    latched_.escape = queuedEscape_;
    backTaken_ = false;
    latched_.navigation = queuedNavigation_;
    latched_.edit.swap(queuedEdit_);
    latched_.wheel = queuedWheel_;
    latched_.text.swap(queuedText_);
    queuedText_.clear();

    queuedBack_ = false;
    queuedEscape_ = false;
    queuedNavigation_ = 0;
    queuedEdit_.clear();
    queuedWheel_ = 0.0f;
}

}  // namespace vortex

namespace vortex {

bool Input::EditKeyWentDown(EditKey key) const {
    return std::find(latched_.edit.begin(), latched_.edit.end(), key) != latched_.edit.end();
}

}  // namespace vortex
