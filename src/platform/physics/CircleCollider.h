// A round trigger collider: chain balls, shots, pick-ups and mines. Its radius grows with the
// larger of the object's x and z scale, so a ball that pops in by scaling touches accordingly.
#pragma once

#include "platform/physics/Collider.h"

namespace vortex {

class CircleCollider final : public Collider {
public:
    /// radius in world units before scaling (0.5 for a ball one unit across); negative counts as 0.
    explicit CircleCollider(float radius = 0.5f, Vector3 center = {});

    float Radius() const { return radius_; }
    /// Sets the radius in world units before scaling; a negative or non-finite radius is logged
    /// and replaced by 0.
    void SetRadius(float radius);

protected:
    ColliderForm Form() const override;
    bool SanitizeSize() override;
    const char* KindName() const override { return "circle"; }

private:
    float radius_;
};

}  // namespace vortex
