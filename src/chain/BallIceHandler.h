// Ice on one track's balls: every hit or match on an iced ball takes a level off instead of popping
// it; the overlay follows the level.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class BallManager;
class BallMovement;
class BallSpawner;
class GameObject;
class Prefab;

class BallIceHandler : public Component {
public:
    BallManager* ballManager = nullptr;
    BallSpawner* ballSpawner = nullptr;
    /// The shatter effect, taken from the pool "SFX".
    const Prefab* iceShatterParticle = nullptr;

    /// If ball index has ice, takes one level off and returns true.
    bool BallHasIceCheckAndReduce(int indexOfBallToChange);
    /// Takes one ice level off (emits "IceBreak", shatter effect from "SFX") and swaps the overlay
    /// for the lower level, or removes the ice when the last level goes.
    void ReduceHealthOfIce(BallMovement& scriptToChange, GameObject& parentObject);
    /// Removes all ice: health 1, overlay back to icePoolName. Nothing for a ball without ice.
    void IceCompleteDespawn(BallMovement& scriptToChange);
    /// Removes all ice of the listed chain indexes (before paint or a reverse clean-up takes them).
    void DespawnIcePaintOrReverse(const std::vector<int>& lista);
    /// Marks the ball iced with levelOfIce (1-4): health = level + 1; the overlay is not touched.
    void SetIceLevelOfBall(BallMovement& scriptForIce, int levelOfIce);
};

}  // namespace vortex
