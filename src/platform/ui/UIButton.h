// A pressable rectangle on the screen canvas, centred on its object's position (reference pixels).
// When the pointer goes down inside it while it is shown, its click handler runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

#include <functional>

namespace vortex {

class UIButton : public Component {
public:
    UIButton() = default;
    UIButton(float w, float h) : width(w), height(h) {}

    /// Size in reference-screen pixels.
    float width = 64.0f;
    float height = 64.0f;
    /// What a press does (set by the button's script).
    std::function<void()> onClick;

    /// True when the screen point lies inside the rectangle.
    bool Contains(Vector2 screen) const;
    void Update() override;
};

}  // namespace vortex
