/*
 * Stores placement relative to the parent and works out world values by walking up the parent
 * chain at each call, with no cache. World setters convert into the parent's space, store the
 * result and then send a notice to the listeners here and below. Reads go up through the parent
 * link and notices go down through the child lists, so re-parenting must keep both in step.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace vortex {

namespace {
// An axis scaled to 0 has no inverse, so it gives 0 instead of an infinity or NaN.
Vector3 InverseScale(Vector3 v, Vector3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

Vector3 Transform::PositionUnderParent() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed(false);
}

Quaternion Transform::RotationUnderParent() const { return parent_->Rotation() * localRotation_; }

void Transform::SetRotation(Quaternion world) {
    // The inverse goes on the left because world is parent times local: under a parent turned 90
    // degrees about y, a world turn of 120 about y is stored as 30.
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
    Changed(true);
}

Vector3 Transform::LossyScaleUnderParent() const { return vortex::Scale(parent_->LossyScale(), localScale_); }

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right acts about the object's own axes, on the left about the
        // world's. Normalizing stops rounding errors from adding up over many turns.
        localRotation_ = (localRotation_ * turn).Normalized();
        Changed(true);
    } else {
        SetRotation((turn * Rotation()).Normalized());
    }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, no turn and position (5, 0, 0), local (1,
    // 0, 0) becomes (7, 0, 0). InverseTransformPoint undoes these in reverse order.
    const Vector3 inParent = localPosition_ + localRotation_ * vortex::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return InverseScale(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before the link changes; later both would be worked out through the new parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only the flag: components hear of the change at the next switch, as before.
    owner_->UpdateHierarchyFlag();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // When the world placement is not kept, no setter has run, so listeners learn of the new
    // parent here.
    Changed(false);
}

void Transform::AddListener(TransformListener& listener) {
    listener.nextListener_ = listeners_;
    listeners_ = &listener;
}

void Transform::RemoveListener(TransformListener& listener) {
    // Walks the links, not the nodes, so the head is unlinked like any other entry; an unknown
    // listener changes nothing.
    for (TransformListener** link = &listeners_; *link; link = &(*link)->nextListener_) {
        if (*link == &listener) {
            *link = listener.nextListener_;
            listener.nextListener_ = nullptr;
            return;
        }
    }
}

void Transform::TellListeners(bool rotationOnly, bool andBelow) {
    for (TransformListener* l = listeners_; l; l = l->nextListener_) l->OnPlacementChanged(rotationOnly);
    if (!andBelow) return;
    // A parent's turn moves its children: below this transform every change is a move.
    for (Transform* child : children_) {
        if (child->listeners_ || !child->children_.empty()) child->TellListeners(false, true);
    }
}

}  // namespace vortex
