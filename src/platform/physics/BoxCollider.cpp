/*
 * Holds a box's size, replaces each negative or non-finite x or z part by 0 on its own, and hands
 * the result to the base class as a form; y passes unchecked.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace vortex {

namespace {
bool IsSize(float value) { return std::isfinite(value) && value >= 0.0f; }
}  // namespace

BoxCollider::BoxCollider(Vector3 size, Vector3 center) : Collider(center), size_(size) {}

void BoxCollider::SetSize(Vector3 size) {
    if (!IsSize(size.x) || !IsSize(size.z)) {
        ReportBadSize("size");
        size_ = {IsSize(size.x) ? size.x : 0.0f, size.y, IsSize(size.z) ? size.z : 0.0f};
        ShapeChanged();
        return;
    }
    size_ = size;
    ShapeChanged();
}

// The constructor stores its size unchecked, so Awake calls this before the collider registers.
bool BoxCollider::SanitizeSize() {
    if (IsSize(size_.x) && IsSize(size_.z)) return true;
    size_ = {IsSize(size_.x) ? size_.x : 0.0f, size_.y, IsSize(size_.z) ? size_.z : 0.0f};
    return false;
}

ColliderForm BoxCollider::Form() const { return {ColliderShape::Kind::Box, size_.x, size_.z, Center()}; }

}  // namespace vortex
