// The ball the cannon holds while the lightning power-up is armed. Firing it does not launch it:
// it traces a single ray, sends everything the ray crossed in one "LightiningHit" (tracks pop those
// balls, a boss loses health) and returns to its pool at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class LightiningScript : public Component {
public:
    /// Colliders one beam reports at most.
    static constexpr int kMaxHits = 30;
    /// Reach of the beam in world units.
    static constexpr float kReach = 100.0f;

    /// Where the ray points, flat on y = 0; the cannon fills it in right before firing.
    Vector3 target;

    /// Casts the beam from the ball along target, emits "LightiningHit" with the list of the
    /// struck objects (one entry per collider hit), and returns the ball to the pool "Djule".
    void ShootLightiningLaser();
};

}  // namespace vortex
