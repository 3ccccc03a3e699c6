#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex {

Collider::~Collider() {
    // The world clears world_ when it forgets its colliders (scene unload, its own end), so a
    // collider that outlives its registration never reaches back into a world that is gone.
    if (world_) world_->Unregister(*this);
    if (listening_) gameObject().transform().RemoveListener(*this);
}

void Collider::Awake() {
    woken_ = true;
    if (!SanitizeSize()) ReportBadSize("size");
    if (!listening_) {
        gameObject().transform().AddListener(*this);
        listening_ = true;
    }
    engine().physics.Register(*this);
}

void Collider::ShapeChanged() {
    if (world_) world_->Refresh(*this);
}

void Collider::OnPlacementChanged(bool rotationOnly) {
    if (world_) world_->Move(*this, rotationOnly);
}


void Collider::OnEnable() {
    if (world_) world_->Enable(*this);
}

void Collider::OnDisable() {
    ++epoch_;
    if (world_) world_->Disable(*this);
}

bool Collider::Participates() const { return IsActiveAndEnabled() && !gameObject().IsDestroyed(); }

void Collider::ReportBadSize(const char* what) const {
    if (!woken_) return;
    engine().log.Write(LogSeverity::Warning, "Collider",
                       std::string(KindName()) + " collider on " + gameObject().Name() + ": " + what +
                           " must be a finite, non-negative number; using 0 instead");
}

ColliderShape Collider::WorldShape() const {
    ColliderShape shape;
    FillWorldShape(shape);
    return shape;
}

void Collider::FillWorldShape(ColliderShape& shape) const { PlaceShape(Form(), gameObject().transform(), shape); }

void PlaceShape(const ColliderForm& form, const Transform& t, ColliderShape& shape) {
    const Vector3 position = t.Position();
    const Vector3 scale = t.LossyScale();
    shape = ColliderShape{};
    shape.kind = form.kind;
    if (form.kind == ColliderShape::Kind::Circle) {
        shape.radius = form.sizeX * std::max(std::fabs(scale.x), std::fabs(scale.z));
    } else {
        shape.halfX = 0.5f * form.sizeX * std::fabs(scale.x);
        shape.halfZ = 0.5f * form.sizeZ * std::fabs(scale.z);
    }
    const float offsetX = form.center.x * scale.x;
    const float offsetZ = form.center.z * scale.z;
    // A centred circle looks the same however it is turned, and balls are most of the field.
    if (shape.kind == ColliderShape::Kind::Box || offsetX != 0.0f || offsetZ != 0.0f) {
        // Only the turn about the world's up axis matters on the playfield; the engine applies y
        // last, so a sprite laid flat by an x turn keeps its heading here.
        const float yaw = t.Rotation().EulerAngles().y * kDeg2Rad;
        const float c = std::cos(yaw);
        const float s = std::sin(yaw);
        // Left-handed, y up: a positive turn takes +z towards +x.
        shape.axisXx = c;
        shape.axisXz = -s;
        shape.axisZx = s;
        shape.axisZz = c;
    }
    shape.centreX = position.x + offsetX * shape.axisXx + offsetZ * shape.axisZx;
    shape.centreZ = position.z + offsetX * shape.axisXz + offsetZ * shape.axisZz;
    float extentX;
    float extentZ;
    if (shape.kind == ColliderShape::Kind::Circle) {
        extentX = shape.radius;
        extentZ = shape.radius;
    } else {
        extentX = std::fabs(shape.axisXx) * shape.halfX + std::fabs(shape.axisZx) * shape.halfZ;
        extentZ = std::fabs(shape.axisXz) * shape.halfX + std::fabs(shape.axisZz) * shape.halfZ;
    }
    shape.minX = shape.centreX - extentX;
    shape.maxX = shape.centreX + extentX;
    shape.minZ = shape.centreZ - extentZ;
    shape.maxZ = shape.centreZ + extentZ;
}

}  // namespace vortex
