// The speed regimes of one track's chain: the rush that races a short chain in from the start, the
// pause and reverse power-ups, their common return to normal (which also clears away balls a
// reverse pushed behind the start), and the prioritised ways of writing a ball's speed.
#include "chain/BallSpeedChanger.h"

#include "chain/BallIceHandler.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <string>
#include <vector>

namespace vortex {

namespace {
// A paused chain may still be stopped by the spacing pass, but not started: writes above this are
// refused while the pause is in force.
constexpr float kPausedSpeedLimit = 0.1f;
}  // namespace

void BallSpeedChanger::HighPrioIndividualBallSpeedSet(int ballIndex, float speedToSet) {
    if (!ballManager || !ballManager->CheckIndexValidyOnList(ballIndex)) {
        engine().log.Write(LogSeverity::Warning, "high-priority speed set",
                           "no ball at index " + std::to_string(ballIndex));
        return;
    }
    ballManager->scriptBallList[static_cast<std::size_t>(ballIndex)]->speed = speedToSet;
}

void BallSpeedChanger::LowPrioIndividualBallSpeedSet(int ballIndex, float speedToSet) {
    // A reverse owns every speed while it lasts; a pause lets balls stop but not start.
    if (reverseIsActive) return;
    if (pauseIsActive && speedToSet > kPausedSpeedLimit) return;
    if (!ballManager || !ballManager->CheckIndexValidyOnList(ballIndex)) {
        engine().log.Write(LogSeverity::Warning, "low-priority speed set",
                           "no ball at index " + std::to_string(ballIndex));
        return;
    }
    ballManager->scriptBallList[static_cast<std::size_t>(ballIndex)]->speed = speedToSet;
}

void BallSpeedChanger::SpeedUpBallsFromIndex(int indexToSpeedUpFrom, float setSpeed) {
    if (!ballManager) return;
    const int last = static_cast<int>(ballManager->scriptBallList.size()) - 1;
    // Every caller starts from the rear ball, so a larger index is our own mistake.
    if (!VORTEX_CHECK(indexToSpeedUpFrom <= last)) indexToSpeedUpFrom = last;
    for (int i = indexToSpeedUpFrom; i >= 0; --i) {
        ballManager->scriptBallList[static_cast<std::size_t>(i)]->speed = setSpeed;
    }
}

void BallSpeedChanger::CheckIfSpeedUpLowTotalBallNumber() {
    if (!ballManager || !ballSpawner) return;
    const BallMovement* front = ballManager->GetFirstBallScript();
    if (!front) return;
    // Only a chain still wholly near the start rushes in.
    if (!(front->distanceTravelled < PowerUpValues::DistanceToTriggerSpeedUp)) return;
    if (speedUpBallsOnCoolDown) return;

    StartRoutine(CoolDown());
    speedUpBallsOnCoolDown = true;

    const float rememberedSpeed = ballManager->refSpeed;
    ballManager->refSpeed = PowerUpValues::SpeedUpValueDueLowActiveBalls;
    // Spawns keep pace with the rush, so the balls still come out touching.
    ballSpawner->spawnInterval = 1.0f / PowerUpValues::SpeedUpValueDueLowActiveBalls;

    float pathLength = ballManager->pathLenghtTotal;
    if (!(pathLength > 0.0f) && ballManager->pathCreator) pathLength = ballManager->pathCreator->path.Length();
    // The time in which the chain covers that share of the path at rush speed.
    const float waitTime =
        pathLength * PowerUpValues::PercentageTrackToSpeedUpTo / PowerUpValues::SpeedUpValueDueLowActiveBalls;
    returnSpeedHandle = StartRoutine(ReturnSpeedToNormal(rememberedSpeed, waitTime, false));

    SpeedUpBallsFromIndex(static_cast<int>(ballManager->scriptBallList.size()) - 1,
                          PowerUpValues::SpeedUpValueDueLowActiveBalls);
}

RoutineId BallSpeedChanger::StartSpeedSetterByPowerUp(float setSpeed, float speedDuration, bool reverseMovement) {
    return StartRoutine(SpeedSetterByPowerUp(setSpeed, speedDuration, reverseMovement));
}

bool BallSpeedChanger::IsRushReturnPending() const { return engine().routines.IsRunning(returnSpeedHandle); }

Routine BallSpeedChanger::SpeedSetterByPowerUp(float setSpeed, float speedDuration, bool reverseMovement) {
    // During a rush the power-up waits; it starts once the rush is over.
    while (IsRushReturnPending()) co_await WaitFrame{};
    if (!ballManager || !ballSpawner) {
        engine().log.Write(LogSeverity::Warning, "power-up speed", "speed changer not wired to its track");
        co_return;
    }
    // refSpeed itself is never changed by a power-up; it is only restored.
    const float rememberedSpeed = ballManager->refSpeed;
    ballSpawner->PauseSpawning();
    SpeedUpBallsFromIndex(static_cast<int>(ballManager->scriptBallList.size()) - 1, setSpeed);
    // Not stored in returnSpeedHandle: a later power-up must not wait for this one.
    StartRoutine(ReturnSpeedToNormal(rememberedSpeed, speedDuration, reverseMovement));
}

Routine BallSpeedChanger::ReturnSpeedToNormal(float rememberedSpeed, float waitTime, bool reverseMovement) {
    co_await WaitSeconds{waitTime};
    EventBus& events = engine().events;
    events.Emit(EventName::ReturningSpeedToNormal);
    if (!ballManager || !ballSpawner) {
        engine().log.Write(LogSeverity::Warning, "return to normal speed", "speed changer not wired to its track");
        co_return;
    }
    // A shot ball still gliding into place owns the chain until it has settled.
    while (ballManager->smoothDampIsRunning) co_await WaitFrame{};
    ballManager->refSpeed = rememberedSpeed;
    ballSpawner->ResumeSpawning();

    if (reverseMovement) {
        std::vector<int> behindStart;
        for (std::size_t i = 0; i < ballManager->scriptBallList.size(); ++i) {
            if (ballManager->scriptBallList[i]->distanceTravelled < 0.0f) behindStart.push_back(static_cast<int>(i));
        }
        if (!behindStart.empty()) {
            const int count = static_cast<int>(behindStart.size());
            events.SetValue(EventName::ReverseAddedBallsToSpawn, count);
            events.Emit(EventName::ReverseAddedBallsToSpawn);
            // They go back into the supply and come out of the start again later.
            ballManager->ballsToSpawn += count;
            if (ballIceHandler) {
                for (int index : behindStart) {
                    if (ballManager->CheckIndexValidyOnList(index)) {
                        ballIceHandler->IceCompleteDespawn(*ballManager->scriptBallList[static_cast<std::size_t>(index)]);
                    }
                }
            }
            if (ballRemover) {
                // Silent: no effects or score; their colours leave the cannon and the exhausted check runs.
                ballRemover->PopAndRemoveFromList(behindStart, true, true);
            } else {
                engine().log.Write(LogSeverity::Warning, "return to normal speed",
                                   "no remover for the balls behind the start");
            }
        }
        ballSpawner->RestartSpawnCheck();
    }
    ballManager->PodesavanjePozicijaIBrzina();
}

Routine BallSpeedChanger::CoolDown() {
    speedUpBallsOnCoolDown = true;
    co_await WaitSeconds{PowerUpValues::CoolDownForSpeedingUpBalls};
    speedUpBallsOnCoolDown = false;
}

}  // namespace vortex
