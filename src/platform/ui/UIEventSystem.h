// The engine's interface step, run once a frame after the input is latched and before the
// components' updates: it finds the top-most shown button under the pointer (the one created last),
// presses and clicks it, moves the keyboard focus between buttons with the arrow keys and clicks the
// focused one with Enter. A press that lands on a button, or anywhere while a modal panel is shown,
// is taken from the playfield (Input::TakePress), so it never also fires the cannon.
#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace vortex {

class Input;
class UIButton;
class UIPanel;

class UIEventSystem {
public:
    /// Buttons and panels register while they are shown (their OnEnable / OnDisable).
    void Register(UIButton& button);
    void Unregister(UIButton& button);
    void Register(UIPanel& panel);
    void Unregister(UIPanel& panel);

    /// The interface step of the frame.
    void Step(Input& input);

    /// The button that has the keyboard focus, or nullptr.
    UIButton* Focused() const { return focused_; }
    void SetFocus(UIButton* button);
    /// The button under a press that has not been released yet, or nullptr.
    UIButton* Pressed() const { return pressed_; }
    /// The last button clicked in this frame, or nullptr.
    UIButton* ClickedThisFrame() const { return clicked_; }
    /// True when a press could still become a drag of a scroll view rather than a click: scroll
    /// views call CancelPress once the pointer has moved far enough.
    void CancelPress();
    /// The top-most modal panel shown, or nullptr.
    UIPanel* TopModal() const;
    /// True when the button may receive input now (shown, interactable, inside the top modal panel).
    bool Accepts(const UIButton& button) const;

    /// Forgets everything (the scene is unloading).
    void Clear();

private:
    UIButton* TopButtonAt(Vector2 screen) const;
    void MoveFocus(Input& input);

    std::vector<UIButton*> buttons_;
    std::vector<UIPanel*> panels_;
    UIButton* focused_ = nullptr;
    UIButton* pressed_ = nullptr;
    UIButton* clicked_ = nullptr;
    UIButton* hovered_ = nullptr;
    Vector2 pressedAt_;
};

}  // namespace vortex
