// Puts a shot ball into its track's chain: on "CanBallHit" it creates a chain ball of the shot's
// colour, decides whether it goes in front of or behind the touched ball, inserts it, asks the
// matcher for a run of three, and otherwise starts the 0.1 s settle (with or without pushing the
// balls in front of it).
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
    /// Settle without push: true when the new ball joins the ball in front of it.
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
    /// True when the new ball must push the balls in front of it; when false it has set
    /// positionOfInsertedSpace and attachInFrontOfInsertedBall.
    bool ShouldInsertedBallPushOtherBalls();
    /// True when the new ball is nearer in space to the ball in front of it than to the one behind.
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
