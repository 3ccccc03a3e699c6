// What the player did this frame, in reference-screen pixels (1280 x 720, origin bottom-left):
// where the pointer is, whether it went down, is held or came up, the mouse wheel, the keyboard's
// navigation keys, typed text and the device back key. Back ends (the window, the headless script,
// the bot) queue what happened; the frame's input step latches it. The interface step may take the
// frame's press (a button was under it), after which the playfield no longer sees it.
//
// Pointer presses and releases keep their order. A press and a release queued between two frames
// are a quick click (down and up in that frame). A release followed by a new press (a tap's lift
// and the next tap, one frame apart) also share a frame: ReleaseCameFirst tells the two apart, and
// ReleasePosition says where the earlier touch ended. Anything more waits for the next frame.
#pragma once

#include "platform/math/Vector2.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// Keys that move between and press interface buttons (arrow keys and Enter on a keyboard).
enum class NavigationKey { Up, Down, Left, Right, Submit };

/// Keys that edit a text field.
enum class EditKey { Backspace, Delete, Left, Right, Home, End };

/// One frame's latched input as the game reads it: what a recorded run keeps per frame and what a
/// replay puts back, so the game cannot tell a replayed frame from the live one.
struct FrameInput {
    Vector2 pointer;
    bool hovers = false;
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    /// This frame's release ended an earlier touch before its press began a new one.
    bool releaseFirst = false;
    /// Where the pointer came up; equal to pointer when it did not.
    Vector2 releaseAt;
    bool back = false;
    bool escape = false;
    /// One bit per NavigationKey (1 << key).
    unsigned navigation = 0;
    std::vector<EditKey> edit;
    std::string text;
    float wheel = 0.0f;

    bool operator==(const FrameInput&) const = default;

    /// The frame that follows this one when nothing new happens: the pointer stays where it is and
    /// as it is (held or not), and every one-frame event is gone.
    FrameInput Quiet() const {
        FrameInput next;
        next.pointer = next.releaseAt = pointer;
        next.hovers = hovers;
        // Still down after a press, a quick click's release ends it, and a release that came
        // before a new press leaves that press held.
        next.held = wentUp ? releaseFirst : held;
        return next;
    }
};

class Input {
public:
    // Back-end side: record what happened since the last frame.
    /// Moves the pointer (reference-screen pixels).
    void MovePointer(Vector2 screen) { queuedPointer_ = screen; }
    /// A touch that goes down at that position and lifts before the next frame: down in the next
    /// latched frame, up in the one after (scripts, the bot, tests).
    void PressPointer(Vector2 screen);
    /// The pointer went down and stays down until ReleasePointer (a mouse button, a finger).
    void HoldPointer(Vector2 screen);
    /// The pointer came up at that position.
    void ReleasePointer(Vector2 screen);
    void PressBack() { queuedBack_ = true; }
    /// The keyboard's Esc: a back key press that pauses and resumes rather than leaves (Esc on the
    /// title asks before quitting). A controller's back button stays a plain back key.
    void PressEscape() {
        queuedBack_ = true;
        queuedEscape_ = true;
    }
    void PressNavigation(NavigationKey key) { queuedNavigation_ |= Bit(key); }
    /// Text typed since the last frame (UTF-8). Pasted text arrives the same way.
    void TypeText(std::string_view utf8) { queuedText_.append(utf8); }
    /// An edit key went down; each press counts, in order (two Backspaces delete two characters).
    void PressEditKey(EditKey key) {
        if (queuedEdit_.size() < kMaxQueuedEditKeys) queuedEdit_.push_back(key);
    }
    /// The mouse wheel turned by this many notches (positive: away from the player, "up").
    void ScrollWheel(float notches) { queuedWheel_ += notches; }

    /// The pointer is a mouse that moves without pressing (so the cannon can follow it); set by a
    /// back end whose pointer hovers, off for touch, scripts and bots.
    void SetPointerHovers(bool hovers) { pointerHovers_ = hovers; }

    /// The frame's input step: what was queued becomes this frame's input.
    void Latch();

    /// Replays a recorded frame: the next Latch makes frame this frame's input exactly, and drops
    /// whatever else was queued (a replay is not steered by the live pointer).
    void QueueFrame(const FrameInput& frame);
    /// This frame's input as latched (before the interface took any press or back key).
    FrameInput Latched() const;

    // Game side: this frame's input.
    Vector2 PointerPosition() const { return pointer_; }
    bool PointerHovers() const { return pointerHovers_; }
    /// True in the frame in which the pointer went down (false once the interface took the press).
    bool PointerWentDown() const { return pointerDown_ && !pressTaken_; }
    /// True in the frame in which the pointer went down, even when the interface took the press.
    bool PointerWentDownAnywhere() const { return pointerDown_; }
    /// True while the pointer is down (including the frame it went down, even when it also came up
    /// in that frame; false in the frame of a later release).
    bool PointerHeld() const { return held_; }
    /// True in the frame in which the pointer came up.
    bool PointerWentUp() const { return pointerUp_; }
    /// Where the pointer came up this frame (PointerPosition when it did not).
    Vector2 ReleasePosition() const { return pointerUp_ ? releaseAt_ : pointer_; }
    /// True when this frame's release ended an earlier touch and this frame's press began a new one
    /// (rather than a quick click that went down and up within the frame).
    bool ReleaseCameFirst() const { return releaseFirst_; }
    /// True in the frame in which the back key went down.
    /// True in the frame in which the back key went down (false once a dialog took it).
    bool BackWentDown() const { return backDown_ && !backTaken_; }
    /// True when this frame's back key press was the keyboard's Esc.
    bool BackWasEscape() const { return escape_; }
    bool NavigationWentDown(NavigationKey key) const { return (navigation_ & Bit(key)) != 0; }
    bool AnyNavigationWentDown() const { return navigation_ != 0; }
    const std::string& TypedText() const { return text_; }
    bool EditKeyWentDown(EditKey key) const;
    /// The edit keys pressed since the last frame, in the order they went down.
    const std::vector<EditKey>& EditKeys() const { return edit_; }
    /// Wheel notches turned since the last frame (positive: up); 0 when the wheel did not move.
    float WheelDelta() const { return wheel_; }

    /// The interface step took this frame's press (a button was under it).
    void TakePress() { pressTaken_ = true; }
    /// The interface step gave this frame's back key to the dialog on top (it closed).
    void TakeBack() { backTaken_ = true; }
    bool PressTaken() const { return pressTaken_; }

    /// Forgets what was queued and latched; what kind of pointer the back end has stays.
    void Reset() {
        const bool hovers = pointerHovers_;
        *this = Input{};
        pointerHovers_ = hovers;
    }

private:
    template <typename Key>
    static unsigned Bit(Key key) {
        return 1u << static_cast<unsigned>(key);
    }

    enum class PointerEventKind { Down, Tap, Up };
    struct PointerEvent {
        PointerEventKind kind;
        Vector2 at;
    };
    // More presses than this between two frames are a stuck back end, not a player.
    static constexpr std::size_t kMaxQueuedPointerEvents = 32;
    // Key repeat of a held key queues many presses between slow frames; more than this is a stuck one.
    static constexpr std::size_t kMaxQueuedEditKeys = 64;
    void QueuePointerEvent(PointerEventKind kind, Vector2 at);
    void LatchQueuedFrame();

    Vector2 queuedPointer_;
    // Presses and releases in the order they happened; what a frame cannot take waits for the next.
    std::vector<PointerEvent> queuedPointerEvents_;
    bool queuedBack_ = false;
    bool queuedEscape_ = false;
    unsigned queuedNavigation_ = 0;
    std::vector<EditKey> queuedEdit_;
    std::string queuedText_;
    float queuedWheel_ = 0.0f;

    Vector2 pointer_;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool releaseFirst_ = false;
    Vector2 releaseAt_;
    bool held_ = false;
    // The pointer is still down once this frame is over.
    bool heldAfterFrame_ = false;
    bool pressTaken_ = false;
    bool backDown_ = false;
    bool backTaken_ = false;
    bool escape_ = false;
    unsigned navigation_ = 0;
    std::vector<EditKey> edit_;
    std::string text_;
    float wheel_ = 0.0f;
    bool pointerHovers_ = false;
    // A recorded frame waiting for the next latch.
    bool frameQueued_ = false;
    FrameInput queuedFrame_;
};

}  // namespace vortex
