#include "platform/ui/UIButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace vortex {

bool UIButton::Contains(Vector2 screen) const {
    const Vector3 centre = transform().Position();
    return std::fabs(screen.x - centre.x) < width * 0.5f && std::fabs(screen.y - centre.y) < height * 0.5f;
}

void UIButton::Update() {
    const Input& input = engine().input;
    if (onClick && input.PointerWentDown() && Contains(input.PointerPosition())) onClick();
}

}  // namespace vortex
