// The engine's interface step, run once a frame after the input is latched and before the
// components' updates: it finds the top-most shown button under the pointer (the one created last),
// presses and clicks it, moves the keyboard focus between buttons with the arrow keys and clicks the
// focused one with Enter. A press that lands on a button, or anywhere while a modal panel is shown,
// is taken from the playfield (Input::TakePress), so it never also fires the cannon.
//
// Focus: pointer movement never moves the focus, but a press clears it, so a mouse or touch player
// never sees a stale focus ring; the next arrow press starts again from the top-left button on
// screen. A text field that has the keyboard gets the typed text, the edit keys, Left/Right (its
// caret) and Enter (submit); Up/Down leave it for the nearest button that way.
//
// Scroll views (SnapCarousel, RecyclingScroller) clip their content: a card is only hit inside its
// view's viewport, and a card released more than dragThreshold sideways from where it was pressed
// does not click (the press was a drag of the view, even when it all happened between two frames).
#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace vortex {

class Component;
class Input;
class Transform;
class UIButton;
class UIPanel;
class UITextField;

class UIEventSystem {
public:
    /// Pixels the pointer may move sideways on a card in a scroll view before the press is a drag.
    float dragThreshold = 12.0f;

    /// Buttons, text fields and panels register while they are shown (their OnEnable / OnDisable).
    void Register(UIButton& button);
    void Unregister(UIButton& button);
    void Register(UIPanel& panel);
    void Unregister(UIPanel& panel);
    void Register(UITextField& field);
    void Unregister(UITextField& field);

    /// The interface step of the frame.
    void Step(Input& input);

    /// The button that has the keyboard focus, or nullptr.
    UIButton* Focused() const { return focused_; }
    /// Moves the focus ring to button (nullptr: none); a text field being edited gives up the keyboard.
    void SetFocus(UIButton* button);
    /// The text field that has the keyboard, or nullptr.
    UITextField* FocusedTextField() const { return focusedField_; }
    /// Gives field the keyboard (nullptr: no field); the button focus ring goes.
    void SetTextFieldFocus(UITextField* field);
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
    bool Accepts(const UITextField& field) const;
    /// True when a press at screen may belong to the scroll view: the view is inside the top modal
    /// panel (if any), and no button or text field outside the view lies on top at that point.
    bool ReachesView(const Component& view, Vector2 screen) const;

    /// While a lesson waits for its one touch, only a button lying over this screen point takes
    /// input (unless a modal panel is shown, whose buttons work as ever). ClearOnlyAt lifts it.
    void OnlyAt(Vector2 screen);
    void ClearOnlyAt() { onlyAtSet_ = false; }

    /// Forgets everything (the scene is unloading).
    void Clear();

private:
    UIButton* TopButtonAt(Vector2 screen) const;
    UITextField* TopFieldAt(Vector2 screen) const;
    bool InsideTopModal(const Transform& transform) const;
    void Press(Input& input, Vector2 at);
    void Release(Vector2 at);
    // direction: a unit arrow; without a starting point the top-left control is taken.
    void MoveFocus(Vector2 direction, Vector2 from, bool hasFrom);

    std::vector<UIButton*> buttons_;
    std::vector<UIPanel*> panels_;
    std::vector<UITextField*> fields_;
    UIButton* focused_ = nullptr;
    UITextField* focusedField_ = nullptr;
    UIButton* pressed_ = nullptr;
    UIButton* clicked_ = nullptr;
    UIButton* hovered_ = nullptr;
    Vector2 pressedAt_;
    bool onlyAtSet_ = false;
    Vector2 onlyAt_;
};

}  // namespace vortex
