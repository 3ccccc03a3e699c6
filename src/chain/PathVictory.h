// Prepares a track's victory run: remembers where the track's last ball was destroyed, and on the
// win places up to ten flags ("WonPointLocation") on the stretch the chain never reached and moves
// the marker back to that point.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class PathCreator;
class PathMarker;

class PathVictory : public Component {
public:
    PathMarker* pathMarker = nullptr;
    /// Distance of the last ball removed from the track; 0 until the track is exhausted.
    float savedLastBallDistanceTravelled = 0.0f;
    PathCreator* pathCreator = nullptr;

    void Start() override;
    void OnPobedaNaOvomMenadzeru();
    void OnLevelWon();
};

}  // namespace vortex
