// A one-line text field on the screen canvas (the player's name in the leaderboard dialog). A
// click on it gives it the keyboard: typed and pasted text goes in at the caret, the edit keys move
// the caret and delete, Enter submits. Text is UTF-8 and its length limit counts characters (code
// points), so a name in Cyrillic has the same room as one in Latin letters. The front end draws the
// frame, the text, the placeholder when empty and a blinking caret at Caret() while it has focus.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>

namespace vortex {

class Input;

class UITextField : public Component {
public:
    UITextField() = default;
    UITextField(float w, float h) : width(w), height(h) {}

    /// Size in reference-screen pixels, centred on the object's position.
    float width = 400.0f;
    float height = 56.0f;
    /// Pixel height of the letters on the reference screen.
    float fontSize = 32.0f;
    /// Most characters (code points) the text may hold; 0 or less: no limit.
    int maxLength = 16;
    /// Shown greyed while the text is empty (already translated by whoever sets it).
    std::string placeholder;
    /// A field that is not interactable ignores clicks and cannot take the keyboard.
    bool interactable = true;
    /// After every change the player makes (typing, deleting, pasting), with the new text.
    std::function<void(const std::string&)> onChanged;
    /// When the player presses Enter in the field, with its text.
    std::function<void(const std::string&)> onSubmit;

    /// The text, UTF-8.
    const std::string& Text() const { return text_; }
    /// Replaces the text (control characters and broken UTF-8 dropped, cut to maxLength) and puts
    /// the caret at its end. Does not call onChanged: the caller knows what it set.
    void SetText(std::string_view utf8);
    /// Length in characters (code points).
    int Length() const { return static_cast<int>(codePoints_.size()); }
    /// Caret position in characters from the start, 0 to Length().
    int Caret() const { return caret_; }
    void SetCaret(int position);

    /// Inserts text at the caret as the player would type it: control characters are dropped and
    /// only what fits into maxLength goes in. Returns true when the text changed.
    bool Insert(std::string_view utf8);
    /// Deletes the character before the caret; true when there was one.
    bool Backspace();
    /// Deletes the character after the caret; true when there was one.
    bool DeleteForward();

    /// True while the field has the keyboard.
    bool IsFocused() const;
    /// Gives the field the keyboard (through the interface step, so button focus goes).
    void Focus();
    /// Takes the keyboard away; the text stays.
    void Blur();

    /// True when the screen point lies inside the rectangle (scaled by the object's scale).
    bool Contains(Vector2 screen) const;

    /// The interface step hands the focused field the frame's keyboard input: typed text, edit
    /// keys, Left/Right arrows for the caret and Enter for onSubmit.
    void HandleKeyboard(const Input& input);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangedByPlayer();
    void Encode();

    std::u32string codePoints_;
    std::string text_;
    int caret_ = 0;
};

}  // namespace vortex
