// What a fired ball stops at on its way across the field: chain balls, walls, the field's pick-ups
// (a plain ball only), a boss that takes that kind of ball, and an enemy shot it can break. Enemies
// that only shoot, mines and the balls waiting on the cannon let it pass. The mouse's aim guide
// ends where the loaded ball would first meet one of these.
#pragma once

#include "platform/math/Vector3.h"

namespace vortex {

class GameObject;
class TriggerWorld;

class ShotStops {
public:
    struct Stop {
        const GameObject* object = nullptr;  // nullptr: nothing within reach
        float distance = 0.0f;               // world units the ball's centre travels to the touch
    };

    /// True when the fired ball shot is used up by touching other.
    static bool Stops(const GameObject& shot, const GameObject& other);

    /// The first thing shot would stop at, sent from its own position along the unit direction,
    /// within reach world units (its own collider's size; a ball without one counts as a point).
    static Stop First(TriggerWorld& world, const GameObject& shot, Vector3 direction, float reach);
};

}  // namespace vortex
