/*
 * Holds a circle's radius, replaces a negative or non-finite one by 0, and hands it to the base
 * class as a form.
 */
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace vortex {

namespace {
bool IsSize(float value) { return std::isfinite(value) && value >= 0.0f; }
}  // namespace

CircleCollider::CircleCollider(float radius, Vector3 center) : Collider(center), radius_(radius) {}

void CircleCollider::SetRadius(float radius) {
    if (!IsSize(radius)) {
        ReportBadSize("radius");
        radius_ = 0.0f;
        ShapeChanged();
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

// The constructor stores its radius unchecked, so Awake calls this before the collider registers.
bool CircleCollider::SanitizeSize() {
    if (IsSize(radius_)) return true;
    radius_ = 0.0f;
    return false;
}

ColliderForm CircleCollider::Form() const { return {ColliderShape::Kind::Circle, radius_, 0.0f, Center()}; }

}  // namespace vortex
