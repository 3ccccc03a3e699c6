// What the player did this frame, in reference-screen pixels (1280 x 720, origin bottom-left):
// where the pointer is, whether it went down, is held or came up, the keyboard's navigation keys,
// typed text and the device back key. Back ends (the window, the headless script, the bot) queue
// what happened; the frame's input step latches it. The interface step may take the frame's press
// (a button was under it), after which the playfield no longer sees it.
#pragma once

#include "platform/math/Vector2.h"

#include <string>
#include <string_view>

namespace vortex {

/// Keys that move between and press interface buttons (arrow keys and Enter on a keyboard).
enum class NavigationKey { Up, Down, Left, Right, Submit };

/// Keys that edit a text field.
enum class EditKey { Backspace, Delete, Left, Right, Home, End };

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
    void PressNavigation(NavigationKey key) { queuedNavigation_ |= Bit(key); }
    /// Text typed since the last frame (UTF-8).
    void TypeText(std::string_view utf8) { queuedText_.append(utf8); }
    void PressEditKey(EditKey key) { queuedEdit_ |= Bit(key); }

    /// The frame's input step: what was queued becomes this frame's input.
    void Latch();

    // Game side: this frame's input.
    Vector2 PointerPosition() const { return pointer_; }
    /// True in the frame in which the pointer went down (false once the interface took the press).
    bool PointerWentDown() const { return pointerDown_ && !pressTaken_; }
    /// True in the frame in which the pointer went down, even when the interface took the press.
    bool PointerWentDownAnywhere() const { return pointerDown_; }
    /// True while the pointer is down (including the frame it went down).
    bool PointerHeld() const { return held_; }
    /// True in the frame in which the pointer came up.
    bool PointerWentUp() const { return pointerUp_; }
    /// True in the frame in which the back key went down.
    bool BackWentDown() const { return backDown_; }
    bool NavigationWentDown(NavigationKey key) const { return (navigation_ & Bit(key)) != 0; }
    bool AnyNavigationWentDown() const { return navigation_ != 0; }
    const std::string& TypedText() const { return text_; }
    bool EditKeyWentDown(EditKey key) const { return (edit_ & Bit(key)) != 0; }

    /// The interface step took this frame's press (a button was under it).
    void TakePress() { pressTaken_ = true; }
    bool PressTaken() const { return pressTaken_; }

    void Reset() { *this = Input{}; }

private:
    template <typename Key>
    static unsigned Bit(Key key) {
        return 1u << static_cast<unsigned>(key);
    }

    Vector2 queuedPointer_;
    bool queuedDown_ = false;
    bool queuedUp_ = false;
    // A tap's lift, delivered in the frame after its press.
    bool queuedLiftNextFrame_ = false;
    bool queuedBack_ = false;
    unsigned queuedNavigation_ = 0;
    unsigned queuedEdit_ = 0;
    std::string queuedText_;

    Vector2 pointer_;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool held_ = false;
    bool heldAfterFrame_ = false;
    bool pressTaken_ = false;
    bool backDown_ = false;
    unsigned navigation_ = 0;
    unsigned edit_ = 0;
    std::string text_;
};

}  // namespace vortex
