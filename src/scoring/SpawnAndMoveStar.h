// The reward star: when the score crosses one of the three star thresholds, a star flies from the
// last popped ball to its slot in the HUD, growing and spinning on the way, and reports its arrival
// with "StarAcquired". One instance per threshold, each listening to its own star event.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string>

namespace vortex {

class Camera;
class Prefab;
class Transform;

class SpawnAndMoveStar : public Component {
public:
    /// The playfield camera.
    Camera* cam = nullptr;
    /// The HUD star slot the star flies to (screen pixels).
    Transform* starTarget = nullptr;
    /// The flying star, a screen-canvas picture in the pool "SFX".
    const Prefab* starTemplate = nullptr;
    /// The event that launches this star: "FirstStar", "SecondStar" or "ThirdStar".
    std::string eventToListen;
    /// World position where the flight starts: the last popped ball.
    Vector3 lastPopPosition;
    /// The star in flight (the last one launched).
    Transform* spawnedStar = nullptr;

    /// Subscribes to eventToListen.
    void Start() override;
    /// Launches a star from the last pop towards starTarget.
    void OnStarEvent();
};

}  // namespace vortex
