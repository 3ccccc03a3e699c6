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

void Input::Latch() {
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
