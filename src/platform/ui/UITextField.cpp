/*
 * Edits one line of text held in two forms: codePoints_, which the caret and the edits index, and
 * text_, its UTF-8 copy, which Encode rebuilds after a change. Incoming text goes through Clean
 * before it is stored. HandleKeyboard applies a frame's input to these edits and then runs the
 * handlers, while SetText and direct edit calls run none. The engine's interface step holds the
 * focus, so the field asks it or tells it rather than keeping a flag.
 */
#include "platform/ui/UITextField.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace vortex {

namespace {

// One line of visible text: no C0/C1 controls, no DEL, no line or paragraph separators, no BOM.
bool IsAllowed(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    return cp != 0x2028 && cp != 0x2029 && cp != 0xFEFF;
}

std::u32string Clean(std::string_view utf8) {
    std::u32string out;
    // The loop has no step of its own: it relies on DecodeUtf8 to move i on, even when that
    // returns false.
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (DecodeUtf8(utf8, i, cp) && IsAllowed(cp)) out.push_back(cp);
    }
    return out;
}

}  // namespace

void UITextField::Encode() {
    text_.clear();
    for (char32_t cp : codePoints_) AppendUtf8(text_, cp);
}

void UITextField::SetText(std::string_view utf8) {
    codePoints_ = Clean(utf8);
    if (maxLength > 0 && codePoints_.size() > static_cast<std::size_t>(maxLength)) {
        codePoints_.resize(static_cast<std::size_t>(maxLength));
    }
    caret_ = Length();
    Encode();
}

// Keeps the caret within 0 to Length(), which the insert and erase positions depend on.
void UITextField::SetCaret(int position) { caret_ = std::clamp(position, 0, Length()); }

bool UITextField::Insert(std::string_view utf8) {
    std::u32string add = Clean(utf8);
    if (maxLength > 0) {
        // With a limit of 16 and 14 characters held, a paste of 5 keeps its first 2. The floor of
        // 0 matters when maxLength was lowered below the current length: a negative room would
        // turn into a huge size.
        const int room = std::max(0, maxLength - Length());
        if (add.size() > static_cast<std::size_t>(room)) add.resize(static_cast<std::size_t>(room));
    }
    if (add.empty()) return false;
    codePoints_.insert(static_cast<std::size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    Encode();
    return true;
}

bool UITextField::Backspace() {
    if (caret_ <= 0) return false;
    codePoints_.erase(static_cast<std::size_t>(caret_ - 1), 1);
    --caret_;
    Encode();
    return true;
}

bool UITextField::DeleteForward() {
    if (caret_ >= Length()) return false;
    // The caret stays put because the following characters slide down to it.
    codePoints_.erase(static_cast<std::size_t>(caret_), 1);
    Encode();
    return true;
}

bool UITextField::IsFocused() const { return engine().ui.FocusedTextField() == this; }

void UITextField::Focus() {
    if (IsActiveAndEnabled() && interactable) engine().ui.SetTextFieldFocus(this);
}

void UITextField::Blur() {
    // Without the check, blurring this field would take the keyboard from another one.
    if (IsFocused()) engine().ui.SetTextFieldFocus(nullptr);
}

bool UITextField::Contains(Vector2 screen) const {
    const Vector3 centre = transform().Position();
    const Vector3 scale = transform().LossyScale();
    // The edge itself is outside: at width 400 and scale 1, a point exactly 200 from the centre
    // misses.
    return std::fabs(screen.x - centre.x) < width * std::fabs(scale.x) * 0.5f &&
           std::fabs(screen.y - centre.y) < height * std::fabs(scale.y) * 0.5f;
}

void UITextField::HandleKeyboard(const Input& input) {
    bool changed = false;
    if (!input.TypedText().empty()) changed |= Insert(input.TypedText());
    bool caretKeys = false;
    for (EditKey key : input.EditKeys()) {
        switch (key) {
            case EditKey::Backspace: changed |= Backspace(); break;
            case EditKey::Delete: changed |= DeleteForward(); break;
            case EditKey::Left: SetCaret(caret_ - 1); caretKeys = true; break;
            case EditKey::Right: SetCaret(caret_ + 1); caretKeys = true; break;
            case EditKey::Home: SetCaret(0); break;
            case EditKey::End: SetCaret(Length()); break;
        }
    }
    // A window may report an arrow both as an edit key and as a navigation key: move once.
    if (!caretKeys) {
        if (input.NavigationWentDown(NavigationKey::Left)) SetCaret(caret_ - 1);
        if (input.NavigationWentDown(NavigationKey::Right)) SetCaret(caret_ + 1);
    }
    // Several edits in one frame give a single onChanged call, with the final text.
    if (changed) ChangedByPlayer();
    // Submit last: its handler may close the dialog that holds the field.
    if (input.NavigationWentDown(NavigationKey::Submit) && onSubmit) {
        const std::string submitted = text_;  // the handler may set the text
        onSubmit(submitted);
    }
}

void UITextField::ChangedByPlayer() {
    if (!onChanged) return;
    const std::string changed = text_;  // the handler may set the text
    onChanged(changed);
}

void UITextField::OnEnable() { engine().ui.Register(*this); }

void UITextField::OnDisable() { engine().ui.Unregister(*this); }

}  // namespace vortex
