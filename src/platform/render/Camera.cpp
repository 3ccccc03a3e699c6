/*
 * Converts between reference-screen pixels and the playfield by one uniform scale about the view
 * centre, which also anchors the visibility test.
 */
#include "platform/render/Camera.h"

#include <cmath>

namespace vortex {

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
    // At the default view height of 18, 720 / 18 gives 40 pixels per unit, so pixel (680, 360) is
    // 1 unit right of the centre.
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    return {center_.x + (screen.x - kReferenceWidth * 0.5f) * unitsPerPixel, 0.0f,
            center_.z + (screen.y - kReferenceHeight * 0.5f) * unitsPerPixel};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const float ppu = PixelsPerUnit();
    return {kReferenceWidth * 0.5f + (world.x - center_.x) * ppu,
            kReferenceHeight * 0.5f + (world.z - center_.z) * ppu};
}

bool Camera::IsInView(Vector3 world, float margin) const {
    return std::fabs(world.x - center_.x) <= ViewWidth() * 0.5f + margin &&
           std::fabs(world.z - center_.z) <= ViewHeight() * 0.5f + margin;
}

}  // namespace vortex
