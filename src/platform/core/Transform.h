// Where a scene object stands: position, rotation and scale relative to an optional parent, and the
// world values derived from the parent chain.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace vortex {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    /// World position.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    /// World rotation.
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    /// World rotation as Euler angles in degrees.
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    /// World scale, the product of the scales up the parent chain (rotation ignored).
    Vector3 LossyScale() const;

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

private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace vortex
