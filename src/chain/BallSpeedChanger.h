// The speed regimes of one track's chain - the rush of a short chain near the start, the pause
// power-up, the reverse and the long rewind - each ending in the same return to normal, and the
// three ways of writing ball speeds with their priorities.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class BallIceHandler;
class BallManager;
class BallRemover;
class BallSpawner;

class BallSpeedChanger : public Component {
public:
    BallManager* ballManager = nullptr;
    BallSpawner* ballSpawner = nullptr;
    BallRemover* ballRemover = nullptr;
    BallIceHandler* ballIceHandler = nullptr;
    /// The return-to-normal routine of the current rush.
    RoutineId returnSpeedHandle;
    bool pauseIsActive = false;
    bool reverseIsActive = false;
    /// A rush happened less than 10 seconds ago.
    bool speedUpBallsOnCoolDown = false;

    /// Always writes (insertion push and settle).
    void HighPrioIndividualBallSpeedSet(int ballIndex, float speedToSet);
    /// Writes unless a reverse is active, or a pause is active and the speed is above 0.1.
    void LowPrioIndividualBallSpeedSet(int ballIndex, float speedToSet);
    /// Writes setSpeed into the balls from that index to the front; always writes.
    void SpeedUpBallsFromIndex(int indexToSpeedUpFrom, float setSpeed);

    /// Starts a rush when the whole chain is still within 8 units of the start.
    void CheckIfSpeedUpLowTotalBallNumber();
    /// Starts the routine that applies a power-up's speed for speedDuration seconds.
    RoutineId StartSpeedSetterByPowerUp(float setSpeed, float speedDuration, bool reverseMovement);
    /// True while the rush's return routine runs.
    bool IsRushReturnPending() const;

private:
    Routine SpeedSetterByPowerUp(float setSpeed, float speedDuration, bool reverseMovement);
    Routine ReturnSpeedToNormal(float rememberedSpeed, float waitTime, bool reverseMovement);
    Routine CoolDown();
};

}  // namespace vortex
