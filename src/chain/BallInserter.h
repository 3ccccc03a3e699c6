// Turns a shot into a chain ball. On "CanBallHit" it makes a ball of the shot's colour, picks the
// side of the struck ball it belongs on, slots it in and lets the matcher look for three; when
// nothing pops, the new ball eases into place over 0.1 s, pushing the front balls or not.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

namespace vortex {

class BallChainHandler;
class BallDampSmooth;
class BallIceHandler;
class BallManager;
class BallMovement;
class BallSpawner;
class BallSpecialCheck;
class BallSpeedChanger;
class Material;

class BallInserter : public Component {
public:
    /// Set by the matcher when the insertion led to a pop, so no settle follows.
    bool skip3SameCheckBecausedPopped = false;
    GameObject* insertedBall = nullptr;
    int insertedBallIndex = 0;
    /// World position the new ball glides to.
    Vector3 positionOfInsertedSpace;
    /// Speed restored to the pushed balls after the settle.
    float upamcenaBrzina = 0.0f;
    /// For a settle with no push: the new ball closes up to its front neighbour.
    bool attachInFrontOfInsertedBall = false;
    BallManager* ballManager = nullptr;
    BallSpawner* ballSpawner = nullptr;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    BallChainHandler* ballChainHandler = nullptr;
    BallDampSmooth* ballDampSmooth = nullptr;
    BallIceHandler* ballIceHandler = nullptr;
    BallSpecialCheck* ballSpecialCheck = nullptr;
    BallMovement* scriptInsertedBall = nullptr;
    /// +1 when the path's x grows along the path at the touched ball, -1 when it shrinks.
    float korekcioniFaktor = 0.0f;
    GameObject* hitGameObject = nullptr;

    /// Starts the hit routine for the "CanBallHit" being delivered now; it takes the touched ball,
    /// the fired ball's colour and its position from the payload at once.
    void StartHitRoutine();

    /// Sets insertedBallIndex to i (in front of the touched ball at index i) or i + 1 (behind it).
    void DetermineBallIndexBasedOnProximityToOtherBalls(int i);
    /// Whether the front balls have to make room. On false, positionOfInsertedSpace and
    /// attachInFrontOfInsertedBall are already filled in.
    bool ShouldInsertedBallPushOtherBalls();
    /// Whether the front neighbour is the closer of the two (straight-line distance).
    bool IsInsertedBallClosedToMinusBall() const;
    /// Starts the settle of an inserted ball that popped nothing ("BallAttached").
    void BallInsertNo3Same();

private:
    Routine AfterCanBallHit(ObjectRef touched, Material* color, Vector3 shotPosition);
    /// Takes the new ball of that colour from the track's pool at the shot's position; false (and a
    /// log line) when the colour or the pool is unknown.
    bool CreateInsertedBall(const Material* color, Vector3 shotPosition);
    BallMovement* Ball(int index) const;
    /// The track's point at that distance, clamped to the path's ends.
    Vector3 PathPoint(float distance) const;
    void SetSpeedHighPriority(int index, float speed);
};

}  // namespace vortex
