/*
 * Gives a button its scaled hit test and click callback, and keeps it registered with the engine's
 * UI only while it is enabled.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace vortex {

bool UIButton::Contains(Vector2 screen) const {
    const Vector3 centre = transform().Position();
    const Vector3 scale = transform().LossyScale();
    return std::fabs(screen.x - centre.x) < width * std::fabs(scale.x) * 0.5f &&
           std::fabs(screen.y - centre.y) < height * std::fabs(scale.y) * 0.5f;
}

void UIButton::Click() {
    if (onClick) onClick();
}

void UIButton::OnEnable() { engine().ui.Register(*this); }

void UIButton::OnDisable() {
    // Cleared so that a button disabled in mid-press does not come back still looking hovered,
    // pressed or focused.
    hovered_ = pressed_ = focused_ = false;
    engine().ui.Unregister(*this);
}

}  // namespace vortex
