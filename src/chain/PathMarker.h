// A track's marker: it runs the whole track before any ball spawns, showing the way, and reports
// "TrackMarkerFinished"; after the win it runs again from where the last ball was destroyed and
// reports "VictoryMarkerFinished".
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class PathCreator;

class PathMarker : public Component {
public:
    /// Height below the balls' plane at which the marker travels.
    static constexpr float kTravelHeight = -3.0f;

    int trackNumber = 1;
    PathCreator* pathCreator = nullptr;
    /// Units per second along the path.
    float speed = 10.0f;
    /// While set (the pre-game offer is open), the marker does not move.
    bool waitForPreGameAdWindow = false;
    float distanceTravelled = 0.0f;
    float pathLenght = 0.0f;

    /// Places the marker at its start distance and takes the path's length.
    void Awake() override;
    /// Moves speed x the frame's scaled step along the path; at the end reports the run and
    /// switches the marker's object off.
    void Update() override;

private:
    /// Puts the marker over a path point, at the travel height.
    void PlaceAt(Vector3 pathPoint);

    bool reportedMissingPath_ = false;
};

}  // namespace vortex
