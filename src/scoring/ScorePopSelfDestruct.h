// The small floating text that shows the points of one scoring event: it drifts up and to the right
// across the screen while the game runs and goes back to its pool "gameScorePop" after two real
// seconds, so a paused game freezes it in place but still clears it.
#pragma once

#include "scoring/SelfDespawnTimer.h"

namespace vortex {

class Transform;

class ScorePopSelfDestruct : public SelfDespawnTimer {
public:
    /// Drift in reference-screen pixels per second of game time, along x and along y.
    static constexpr float speed = 9.0f;

    Transform* cachedTransform = nullptr;

    ScorePopSelfDestruct();

    void Awake() override;
    /// Drifts in game time; the timer counts real seconds.
    void Update() override;
};

}  // namespace vortex
