// One collider found by a ray query: the lightning beam and the boss's and turret's frost beams
// act on the objects their ray crosses.
#pragma once

#include "platform/math/Vector3.h"

namespace vortex {

class GameObject;

struct RayHit {
    GameObject* object = nullptr;  // the scene object of the collider that was hit
    float distance = 0.0f;         // world units from the ray's origin to where it enters the collider
    Vector3 point;                 // where the ray enters the collider (at the origin's height)
};

}  // namespace vortex
