// Field power-up pick-ups: once track 1's start marker has run, a pick-up appears now and then
// where the last ball popped, one at a time, and lies there until the player shoots it or it
// expires. The more the leading chain has closed in on its hole, the shorter the wait for the next
// one. The same progress raises the heartbeat warning once a chain passes three quarters of its
// track. Every marker finish also lets the balls roll again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace vortex {

class PathCreator;
class Prefab;
class SpawnPop;

class PowerSpawner : public Component {
public:
    /// Remembers where the last ball popped; taken from "SpecialEffects" on start when not set.
    SpawnPop* spawnPop = nullptr;
    /// The pick-ups this level offers, each named after its power-up ("BombPowerUp", ...); a
    /// template listed twice comes twice as often.
    std::vector<const Prefab*> powerUpArray;
    /// Seconds of the current wait before the next pick-up.
    float timerToSpawnPowerUp = 0.0f;
    /// Seconds between pick-ups while a chain is at its hole.
    float minWaitPowerUp = 5.0f;
    /// Seconds between pick-ups while the chains are at their starts; also the first wait.
    float maxWaitPowerUp = 15.0f;
    /// The level's tracks, in track order (track k at index k - 1).
    std::vector<PathCreator*> pathCreator;
    /// A pick-up is on the field.
    bool powerUpExists = false;
    /// The pick-up on the field (checked against its pool's reuse before it is returned).
    ObjectRef spawnedPowerUp;
    /// Total length of each track, in world units, taken on start.
    std::vector<float> pathLenghts;

    void Start() override;

    void OnTrackMarkerFinished();
    void OnPowerUpActivated();

    /// How far the leading chain has come, 0 (at the start) to 1 (at the hole): the largest share
    /// of its track the front ball of each unfinished track has travelled. An unfinished track
    /// that holds no ball right now (all popped, more still to come) counts as 0; with no track
    /// counting, the progress is 0.
    float LeadingChainProgress() const;
    /// Sends "BallCloseToEnd" when the progress passes 0.75 and the warning (AudioStatus::heartBeatOn,
    /// kept for the whole run across scenes) is not on; re-arms it when the progress is below 0.75.
    void SendEventIfBallCloseToEnd(float progress);

private:
    Routine PowerUpSpawner();
    /// Puts a random pick-up where the last ball popped; false (logged) when none can be made.
    bool SpawnPowerUp();

    RoutineId spawner_;
};

}  // namespace vortex
