// A pressable rectangle on the screen canvas, centred on its object's position (reference pixels).
// The engine's interface step (UIEventSystem) decides which button a press, a release or a
// navigation key reaches: only the top-most shown button under the pointer, and only buttons inside
// the top-most modal panel while one is shown. A click runs the button's handler.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

#include <functional>

namespace vortex {

/// How the front end draws a button's frame (its label and icon are child texts and images).
enum class ButtonLook {
    Plain,      ///< a rounded panel button
    Primary,    ///< the screen's main action, larger and brighter
    Round,      ///< a round icon button (pause, settings, sound)
    Invisible,  ///< a hit area only; the object's own pictures are its look (cards)
};

class UIButton : public Component {
public:
    UIButton() = default;
    UIButton(float w, float h) : width(w), height(h) {}

    /// Size in reference-screen pixels.
    float width = 64.0f;
    float height = 64.0f;
    /// What a click does (set by the button's script).
    std::function<void()> onClick;
    /// False: the press clicks at once (in-level buttons). True: the click comes when the pointer
    /// is released over the button without having been dragged (menu buttons, cards in scroll views).
    bool clickOnRelease = false;
    /// A button that is not interactable is drawn dimmed and ignores presses and keys.
    bool interactable = true;
    /// True: a press on the button is taken from the playfield. False for the level's own HUD
    /// buttons, whose touches the cannon's touch filter judges itself (while the tutorial waits,
    /// a touch there still fires).
    bool takesPress = true;
    ButtonLook look = ButtonLook::Plain;

    /// True when the screen point lies inside the rectangle (scaled by the object's scale).
    bool Contains(Vector2 screen) const;
    /// Runs the click handler (the interface step, a navigation key, a test).
    void Click();

    // Drawing state, kept by the interface step.
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }
    bool HasFocus() const { return focused_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIEventSystem;
    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace vortex
