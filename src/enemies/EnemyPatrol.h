// An enemy that loops round its own path endlessly (an open path restarts from its first point),
// optionally dragging a health bar along. Base of the enemies that also shoot.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class PathCreator;
class Transform;

class EnemyPatrol : public Component {
public:
    /// The path the enemy patrols; set per scene.
    PathCreator* pathCreator = nullptr;
    /// World units per second along the path; set per scene.
    float speed = 0.0f;
    /// A health bar that follows the enemy; set per scene.
    Transform* healthBar = nullptr;
    /// Whether healthBar is moved with the enemy.
    bool hasHealthBar = false;
    /// Offset of the health bar from the enemy, world units.
    Vector3 healthBarOffSet;
    /// World units along the path so far.
    float distanceTravelled = 0.0f;

    void Update() override { Patrol(); }

protected:
    /// One patrol step: advance by speed x the scaled frame time and stand on the path there.
    void Patrol();
};

}  // namespace vortex
