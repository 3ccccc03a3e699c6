// Runs the 0.1 s settle of a shot ball that popped nothing: the new ball glides to its slot by
// critically damped smoothing while, with a push, the balls in front of it roll faster to make
// room; then the chain's spacing and speeds are restored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

namespace vortex {

class BallInserter;
class BallManager;
class BallMovement;
class BallSpeedChanger;

class BallDampSmooth : public Component {
public:
    BallInserter* ballInserter = nullptr;
    BallManager* ballManager = nullptr;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    /// Velocity state of the smoothing, carried over from one settle to the next.
    Vector3 tempSpeed;

    /// Settle with push: glide 0.1 s, then the pushed balls take the remembered speed.
    void SmoothDampInsertedBall();
    /// Settle without push: glide 0.1 s, then join the neighbour the inserter chose.
    void SmoothDampJustInsertedBall();
    /// Re-enables the new ball's movement, runs the spacing pass and unlocks the track.
    void EndSmoothDamping();

private:
    Routine SettleWithPush(ObjectRef ball);
    Routine SettleWithoutPush(ObjectRef ball);
    /// False (with a log line, and the track unlocked) when the settle has nothing to work on.
    bool Ready() const;
    /// One frame of the 0.1 s glide towards the inserter's positionOfInsertedSpace; false once the
    /// glide time (elapsed, seconds of scaled time) is used up.
    bool GlideStep(GameObject& ball, float& elapsed);
    /// The new ball's current index (also stored in the inserter), or -1 when it left the chain.
    int RefindInsertedBall(const ObjectRef& ball) const;
    BallMovement& Ball(int index) const;
    void SetSpeedHighPriority(int index, float speed);
};

}  // namespace vortex
