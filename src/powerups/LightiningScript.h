// The lightning ball that the cannon loads with the lightning power-up. When the cannon fires it,
// the ball casts one straight beam across the playfield, reports every collider the beam passes
// through in one "LightiningHit" event (the chains pop the struck balls, a boss takes damage) and
// goes back to its pool.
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

    /// The beam's direction in the world (y = 0); set by the cannon just before it fires.
    Vector3 target;

    /// Casts the beam from the ball along target, emits "LightiningHit" with the list of the
    /// struck objects (one entry per collider hit), and returns the ball to the pool "Djule".
    void ShootLightiningLaser();
};

}  // namespace vortex
