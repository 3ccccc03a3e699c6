#include "chain/BallDampSmooth.h"

#include "chain/BallInserter.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "powerups/PowerUpValues.h"

namespace vortex {

namespace {
// Smooth time, seconds, of the glide towards the slot.
constexpr float kGlideSmoothTime = 0.05f;
// A gap wider than this in front of a pushed ball ends the pushed run.
constexpr float kPushedRunGap = 1.1f;
}  // namespace

void BallDampSmooth::SmoothDampInsertedBall() {
    if (!Ready()) return;
    StartRoutine(SettleWithPush(ObjectRef(ballInserter->insertedBall)));
}

void BallDampSmooth::SmoothDampJustInsertedBall() {
    if (!Ready()) return;
    StartRoutine(SettleWithoutPush(ObjectRef(ballInserter->insertedBall)));
}

void BallDampSmooth::EndSmoothDamping() {
    if (!ballManager) return;
    // A strike may have taken the new ball during the settle; then it has nothing to re-enable.
    if (ballInserter && ballInserter->scriptInsertedBall && ballManager->FindIndexOfBall(ballInserter->insertedBall) >= 0) {
        ballInserter->scriptInsertedBall->SetEnabled(true);
    }
    ballManager->PodesavanjePozicijaIBrzina();
    ballManager->smoothDampIsRunning = false;
}

bool BallDampSmooth::Ready() const {
    if (ballInserter && ballManager && ballInserter->insertedBall) return true;
    engine().log.Write(LogSeverity::Warning, "BallDampSmooth", "settle without inserter, manager or inserted ball");
    if (ballManager) ballManager->smoothDampIsRunning = false;
    return false;
}

bool BallDampSmooth::GlideStep(GameObject& ball, float& elapsed) {
    if (elapsed >= PowerUpValues::BallAdjustmentTime) return false;
    const float step = engine().time.DeltaTime();
    Transform& t = ball.transform();
    t.SetPosition(SmoothDamp(t.Position(), ballInserter->positionOfInsertedSpace, tempSpeed, kGlideSmoothTime, step));
    elapsed += step;
    return true;
}

int BallDampSmooth::RefindInsertedBall(const ObjectRef& ball) const {
    // Bomb, paint and lightning act during a settle; the settle follows the new ball by identity.
    const int index = ball.IsValid() ? ballManager->FindIndexOfBall(ball.Raw()) : -1;
    if (index >= 0) ballInserter->insertedBallIndex = index;
    return index;
}

Routine BallDampSmooth::SettleWithPush(ObjectRef ball) {
    float elapsed = 0.0f;
    while (GlideStep(*ball.Raw(), elapsed)) {
        co_await WaitFrame{};
        if (RefindInsertedBall(ball) < 0) {
            EndSmoothDamping();  // a strike took the new ball: the settle ends at once
            co_return;
        }
    }
    const int k = RefindInsertedBall(ball);
    if (k < 0) {
        EndSmoothDamping();
        co_return;
    }
    const float remembered = ballInserter->upamcenaBrzina;
    for (int j = k; j >= 0; --j) {
        SetSpeedHighPriority(j, remembered);
        const int front = j == 0 ? 0 : j - 1;
        if (j != k && Ball(front).distanceTravelled - Ball(j).distanceTravelled > kPushedRunGap) break;
    }
    SetSpeedHighPriority(k, remembered);
    BallMovement& self = Ball(k);
    if (ballManager->CheckIndexValidyOnList(k - 1) && ballInserter->IsInsertedBallClosedToMinusBall()) {
        self.distanceTravelled = Ball(k - 1).distanceTravelled - 1.0f;
    } else if (ballManager->CheckIndexValidyOnList(k + 1)) {
        self.distanceTravelled = Ball(k + 1).distanceTravelled + 1.0f;
    }
    EndSmoothDamping();
}

Routine BallDampSmooth::SettleWithoutPush(ObjectRef ball) {
    float elapsed = 0.0f;
    while (GlideStep(*ball.Raw(), elapsed)) {
        co_await WaitFrame{};
        if (RefindInsertedBall(ball) < 0) {
            EndSmoothDamping();
            co_return;
        }
    }
    const int k = RefindInsertedBall(ball);
    if (k < 0) {
        EndSmoothDamping();
        co_return;
    }
    // A strike may have taken the neighbour the new ball was to join; it then joins the other one.
    const bool hasFront = ballManager->CheckIndexValidyOnList(k - 1);
    const bool hasBehind = ballManager->CheckIndexValidyOnList(k + 1);
    BallMovement& self = Ball(k);
    if (hasFront && (ballInserter->attachInFrontOfInsertedBall || !hasBehind)) {
        self.distanceTravelled = Ball(k - 1).distanceTravelled - 1.0f;
    } else if (hasBehind) {
        self.distanceTravelled = Ball(k + 1).distanceTravelled + 1.0f;
    }
    EndSmoothDamping();
}

BallMovement& BallDampSmooth::Ball(int index) const {
    return *ballManager->scriptBallList[static_cast<std::size_t>(index)];
}

void BallDampSmooth::SetSpeedHighPriority(int index, float speed) {
    if (ballSpeedChanger) {
        ballSpeedChanger->HighPrioIndividualBallSpeedSet(index, speed);
    } else {
        Ball(index).speed = speed;
    }
}

}  // namespace vortex
