// Walls that block the cannon's shots. They stay off until a track's start marker has run; then one
// wall goes on, and after every random pause a new random set of walls is switched on, drawn from
// the walls that guard the part of the track the chain has already covered.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace vortex {

class BallManager;
class GameObject;

class WallControlScript : public Component {
public:
    /// The chain owner whose progress decides which walls may appear.
    BallManager* ballManager = nullptr;
    /// The wall switched on when a track's start marker finishes.
    int indexOfFirstWallToFire = 0;
    /// Shortest pause between two changes, whole seconds.
    int minRandomWaitTime = 1;
    /// The pause is shorter than this, whole seconds.
    int maxRandomWaitTime = 2;
    /// Fewest walls switched on per change.
    int minWallsTurnedOn = 1;
    /// The number switched on is smaller than this.
    int maxWallsTurnedOn = 2;
    /// The walls, in order along the track from its start.
    std::vector<GameObject*> wall;
    /// For wall i, the track percentage (0-100, ascending) up to which it guards.
    std::vector<float> percentageCoveredByWallIndex;
    /// The front ball's progress in percent at the last change.
    float currentPathPercentage = 0.0f;
    /// Walls, from index 0, that may be switched on in the current change.
    int eligibleWallAmount = 0;

    /// Subscribes to "TrackMarkerFinished".
    void Start() override;

    /// Switches the first wall on and starts one more wall routine.
    void OnTrackMarkerFinished();

    /// One change: a new random set of eligible walls, "WallTurnedOn". Returns false, changing
    /// nothing, when the track holds no ball to measure the chain's progress by.
    bool ChangeWalls();

private:
    Routine WallRoutine();
};

}  // namespace vortex
