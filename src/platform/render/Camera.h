// The orthographic camera looking straight down on the playfield. Screen pixels of the 1280 x 720
// reference screen (origin bottom-left) map to world x (right) and world z (up the screen).
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vortex {

class Camera {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    /// World point (x, z) at the centre of the screen.
    void SetCenter(Vector3 center) { center_ = {center.x, 0.0f, center.z}; }
    Vector3 Center() const { return center_; }
    /// World units shown from the bottom to the top of the screen (twice the orthographic size).
    void SetViewHeight(float worldUnits) { viewHeight_ = worldUnits > 0.01f ? worldUnits : 0.01f; }
    float ViewHeight() const { return viewHeight_; }
    float ViewWidth() const { return viewHeight_ * kReferenceWidth / kReferenceHeight; }
    /// Pixels of the reference screen per world unit.
    float PixelsPerUnit() const { return kReferenceHeight / viewHeight_; }

    /// Screen pixels to the playfield point under them (height 0).
    Vector3 ScreenToWorld(Vector2 screen) const;
    /// World point to screen pixels (its height is ignored).
    Vector2 WorldToScreen(Vector3 world) const;
    /// True when the world point is on screen, with a margin in world units.
    bool IsInView(Vector3 world, float margin = 0.0f) const;

private:
    Vector3 center_;
    float viewHeight_ = 18.0f;
};

}  // namespace vortex
