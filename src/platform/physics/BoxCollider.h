// A rectangular trigger collider: walls, the cannon and large enemy bodies. Its size along the
// object's own x and z axes follows the object's scale, and it turns with the object's rotation
// about the world's y axis.
#pragma once

#include "platform/physics/Collider.h"

namespace vortex {

class BoxCollider final : public Collider {
public:
    /// size: full extent along the object's own x and z in world units before scaling (y ignored);
    /// negative parts count as 0.
    explicit BoxCollider(Vector3 size = Vector3::One(), Vector3 center = {});

    Vector3 Size() const { return size_; }
    /// Sets the size in world units before scaling; negative or non-finite parts are logged
    /// and replaced by 0.
    void SetSize(Vector3 size);

protected:
    ColliderForm Form() const override;
    bool SanitizeSize() override;
    const char* KindName() const override { return "box"; }

private:
    Vector3 size_;
};

}  // namespace vortex
