// Where a scene object stands: position, rotation and scale relative to an optional parent, and the
// world values derived from the parent chain.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace vortex {

class GameObject;

enum class Space { Self, World };

/// Told when a transform's world placement may have changed: its own position, rotation or scale,
/// any parent's, its parent, or whether its object is active in the hierarchy. Colliders keep
/// their world shapes with this instead of working them out for every contact step.
class TransformListener {
public:
    /// rotationOnly: only this transform's own rotation changed (its world position did not).
    virtual void OnPlacementChanged(bool rotationOnly) = 0;

protected:
    TransformListener() = default;
    virtual ~TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;

private:
    friend class Transform;
    TransformListener* nextListener_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    /// World position.
    Vector3 Position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    void SetPosition(Vector3 world);
    /// World rotation.
    Quaternion Rotation() const { return parent_ ? RotationUnderParent() : localRotation_; }
    void SetRotation(Quaternion world);
    /// World rotation as Euler angles in degrees.
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed(false);
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed(true);
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed(false);
    }
    /// World scale, the product of the scales up the parent chain (rotation ignored).
    Vector3 LossyScale() const { return parent_ ? LossyScaleUnderParent() : localScale_; }

    /// Turns by Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    /// Local point to world point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Transform* Parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }

    /// Listeners are told of every change until removed; a listener must be removed before it goes.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;

    // Tells this transform's listeners and everything below it; most objects have neither.
    void Changed(bool rotationOnly) {
        if (listeners_ || !children_.empty()) TellListeners(rotationOnly, true);
    }
    void TellListeners(bool rotationOnly, bool andBelow);

    // The parent chain's part of Position, Rotation and LossyScale; most objects have no parent.
    Vector3 PositionUnderParent() const;
    Quaternion RotationUnderParent() const;
    Vector3 LossyScaleUnderParent() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    TransformListener* listeners_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace vortex
