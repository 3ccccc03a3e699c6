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
    /// How far the track's final ball had got; stays 0 while balls remain.
    float savedLastBallDistanceTravelled = 0.0f;
    PathCreator* pathCreator = nullptr;

    /// Takes the marker's path and subscribes to "LevelWon" and "PobedaNaOvomMenadzeru". Done on
    /// waking rather than on start so that this track's distance is stored before the game
    /// manager, which subscribes on start, reacts to the same report by declaring the win.
    void Awake() override;
    /// Stores the distance of this track's last removed ball.
    void OnPobedaNaOvomMenadzeru();
    /// Emits one "WonPointLocation" per flag past the stored distance and sends the marker back there.
    void OnLevelWon();
};

}  // namespace vortex
