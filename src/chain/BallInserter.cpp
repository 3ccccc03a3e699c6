#include "chain/BallInserter.h"

#include "chain/BallChainHandler.h"
#include "chain/BallDampSmooth.h"
#include "chain/BallIceHandler.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpecialCheck.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <limits>
#include <string>

namespace vortex {

namespace {
// Extra speed, units per second, of the balls a new ball pushes ahead while it settles.
constexpr float kPushSpeedBoost = 10.0f;
// Seconds ahead for which a moving neighbour's place is predicted (the length of the glide).
constexpr float kLeadTime = 0.1f;
// A gap wider than this in front of a pushed ball ends the pushed run.
constexpr float kPushedRunGap = 1.1f;
// Room beyond 0.1 s of travel that lets a new ball at a gap's edge settle without pushing.
constexpr float kNoPushRoom = 2.0f;
}  // namespace

void BallInserter::StartHitRoutine() {
    const EventBus& events = engine().events;
    GameObject* touched = events.GetIndexedObject(EventName::CanBallHit, "hitGameObject");
    const GameObject* shot = events.GetIndexedObject(EventName::CanBallHit, "CanBall");
    if (!touched || !shot) {
        engine().log.Write(LogSeverity::Warning, "BallInserter", "CanBallHit without a touched ball or a fired ball");
        return;
    }
    const Renderer* shotRenderer = shot->GetComponent<Renderer>();
    Material* color = shotRenderer ? shotRenderer->material : nullptr;
    // The fired ball goes back to its pool as soon as the emit returns: take what we need now.
    StartRoutine(AfterCanBallHit(ObjectRef(touched), color, shot->transform().Position()));
}

Routine BallInserter::AfterCanBallHit(ObjectRef touched, Material* color, Vector3 shotPosition) {
    hitGameObject = touched.Raw();
    // Hits on a settling track queue behind the settle.
    while (ballManager && ballManager->smoothDampIsRunning) co_await WaitFrame{};
    skip3SameCheckBecausedPopped = false;
    if (!ballManager) co_return;
    GameObject* hit = touched.Raw();
    if (!hit->CompareTag(ballManager->poolName)) co_return;  // the hit belongs to another track

    // The touched ball may have left the chain while this hit waited (popped, or despawned and
    // reused). The new ball would have no place: the shot is dropped and nothing else happens.
    if (!touched.IsValid() || ballManager->FindIndexOfBall(hit) < 0) co_return;

    if (ballSpecialCheck && ballSpecialCheck->ShouldYieldBreakBecauseSpecialBall(hit)) co_return;

    if (!CreateInsertedBall(color, shotPosition)) co_return;

    const int i = ballManager->FindIndexOfBall(hit);
    if (ballIceHandler) ballIceHandler->BallHasIceCheckAndReduce(i);
    DetermineBallIndexBasedOnProximityToOtherBalls(i);
    const BallMovement& touchedMovement = *ballManager->scriptBallList[static_cast<std::size_t>(i)];
    scriptInsertedBall->distanceTravelled = touchedMovement.distanceTravelled;
    // A pooled ball still carries the speed of its last life; until the spacing pass sets it, the
    // new ball rolls like the ball it joined (which matters while a reverse holds the speeds).
    scriptInsertedBall->speed = touchedMovement.speed;
    const auto at = static_cast<std::ptrdiff_t>(insertedBallIndex);
    ballManager->ballList.insert(ballManager->ballList.begin() + at, insertedBall);
    ballManager->scriptBallList.insert(ballManager->scriptBallList.begin() + at, scriptInsertedBall);

    // The matcher's first step (count, and pop when three or more) runs before this returns.
    if (ballChainHandler) {
        ballChainHandler->StartChainHandle();
    } else {
        engine().log.Write(LogSeverity::Warning, "BallInserter",
                           "track " + std::to_string(ballManager->brojStaze) + ": inserter without matcher");
        ballManager->listaKugliUNizu.clear();
    }
    if (ballManager->listaKugliUNizu.size() <= 2 && !skip3SameCheckBecausedPopped) BallInsertNo3Same();
}

bool BallInserter::CreateInsertedBall(const Material* color, Vector3 shotPosition) {
    const Prefab* ballTemplate = ballManager->GetSameTemplate(color);
    ObjectPool* pool = engine().pools.Find(ballManager->poolName);
    if (!ballTemplate || !pool) {
        engine().log.Write(LogSeverity::Warning, "BallInserter",
                           "track " + std::to_string(ballManager->brojStaze) +
                               ": no ball template or pool for colour " +
                               (color ? color->Name() : std::string("(none)")));
        return false;
    }
    GameObject& ball = pool->Spawn(*ballTemplate, shotPosition, Quaternion::Identity());
    BallMovement* movement = ball.GetComponent<BallMovement>();
    if (!movement) {
        engine().log.Write(LogSeverity::Warning, "BallInserter",
                           "track " + std::to_string(ballManager->brojStaze) + ": ball template without movement");
        pool->Despawn(ball);
        return false;
    }
    insertedBall = &ball;
    scriptInsertedBall = movement;
    if (ballSpawner) {
        ballSpawner->DefaultNewBallSettings(*movement, true);
    } else {
        engine().log.Write(LogSeverity::Warning, "BallInserter",
                           "track " + std::to_string(ballManager->brojStaze) + ": inserter without spawner");
    }
    ball.SetTag(ballManager->poolName);
    ball.SetName(std::string(PowerUpValues::InsertedBallName));
    // It does not move by itself while it glides into place.
    movement->SetEnabled(false);
    return true;
}

void BallInserter::DetermineBallIndexBasedOnProximityToOtherBalls(int i) {
    // The hit routine found the touched ball in the chain and made the new ball just before.
    if (!VORTEX_CHECK(ballManager && ballManager->CheckIndexValidyOnList(i) && insertedBall)) {
        insertedBallIndex = 0;
        return;
    }
    const BallMovement& touched = *ballManager->scriptBallList[static_cast<std::size_t>(i)];
    if (ballManager->pathCreator) {
        const BezierPath& path = ballManager->pathCreator->path;
        const float x0 = path.GetPointAtDistance(touched.distanceTravelled, EndOfPathInstruction::Stop).x;
        const float x1 = path.GetPointAtDistance(touched.distanceTravelled + 1.0f, EndOfPathInstruction::Stop).x;
        // Where the path runs exactly across x the last direction is kept.
        if (x1 - x0 > 0.0f) korekcioniFaktor = 1.0f;
        if (x1 - x0 < 0.0f) korekcioniFaktor = -1.0f;
    }
    const float dx = insertedBall->transform().Position().x - touched.transform().Position().x;
    // Only x is compared; a tie goes in front of the touched ball.
    insertedBallIndex = dx * korekcioniFaktor < 0.0f ? i + 1 : i;
}

bool BallInserter::ShouldInsertedBallPushOtherBalls() {
    const int k = insertedBallIndex;
    if (!ballManager) return true;
    if (!ballManager->CheckIndexValidyOnList(k - 1) || !ballManager->CheckIndexValidyOnList(k) ||
        !ballManager->CheckIndexValidyOnList(k + 1)) {
        return true;  // first or last in the chain
    }
    const BallMovement& front = *Ball(k - 1);
    const BallMovement& self = *Ball(k);
    const BallMovement& behind = *Ball(k + 1);
    const float margin = kLeadTime * behind.speed + kNoPushRoom;
    if (self.distanceTravelled - behind.distanceTravelled > margin) {
        positionOfInsertedSpace = PathPoint(front.distanceTravelled - 1.0f);
        attachInFrontOfInsertedBall = true;
        return false;
    }
    if (front.distanceTravelled - self.distanceTravelled > margin) {
        positionOfInsertedSpace = PathPoint(behind.distanceTravelled + kLeadTime * behind.speed + 1.0f);
        attachInFrontOfInsertedBall = false;
        return false;
    }
    return true;
}

bool BallInserter::IsInsertedBallClosedToMinusBall() const {
    const int k = insertedBallIndex;
    if (!ballManager || !insertedBall || !ballManager->CheckIndexValidyOnList(k - 1)) return false;
    const Vector3 self = insertedBall->transform().Position();
    const float toFront = Distance(self, ballManager->ballList[static_cast<std::size_t>(k - 1)]->transform().Position());
    const float toBehind =
        ballManager->CheckIndexValidyOnList(k + 1)
            ? Distance(self, ballManager->ballList[static_cast<std::size_t>(k + 1)]->transform().Position())
            : std::numeric_limits<float>::infinity();
    return toFront < toBehind;
}

void BallInserter::BallInsertNo3Same() {
    if (!ballManager || !ballDampSmooth) {
        engine().log.Write(LogSeverity::Warning, "BallInserter", "inserter without manager or settle component");
        return;
    }
    engine().events.Emit(EventName::BallAttached);
    // Locked before the settle starts, so even a settle that ends in its first step unlocks it.
    ballManager->smoothDampIsRunning = true;
    if (!ShouldInsertedBallPushOtherBalls()) {
        ballDampSmooth->SmoothDampJustInsertedBall();
        return;
    }

    // Speed up the new ball and its front neighbours as far as the next gap, to open a slot;
    // upamcenaBrzina ends as the speed the frontmost pushed ball had before the push.
    const int k = insertedBallIndex;
    for (int j = k; j >= 0; --j) {
        if (!ballManager->CheckIndexValidyOnList(j)) break;
        const BallMovement& ball = *Ball(j);
        upamcenaBrzina = ball.speed;
        SetSpeedHighPriority(j, ball.speed + kPushSpeedBoost);
        const BallMovement& front = *Ball(j == 0 ? 0 : j - 1);
        if (j != k && front.distanceTravelled - ball.distanceTravelled > kPushedRunGap) break;
        if (j == k && k > 0) {
            if (IsInsertedBallClosedToMinusBall()) {
                const BallMovement& minus = *Ball(k - 1);
                positionOfInsertedSpace = PathPoint(minus.distanceTravelled + kLeadTime * minus.speed);
            } else if (ballManager->CheckIndexValidyOnList(k + 1)) {
                const BallMovement& plus = *Ball(k + 1);
                positionOfInsertedSpace = PathPoint(plus.distanceTravelled + kLeadTime * plus.speed + 1.0f);
                upamcenaBrzina = plus.speed;
            }
        }
        if (j == 0 && k == 0) {
            if (ballManager->CheckIndexValidyOnList(1)) {
                const BallMovement& plus = *Ball(1);
                upamcenaBrzina = plus.speed;
                positionOfInsertedSpace = PathPoint(plus.distanceTravelled + kLeadTime * plus.speed + 1.0f);
            }
            break;
        }
    }
    ballDampSmooth->SmoothDampInsertedBall();
}

BallMovement* BallInserter::Ball(int index) const {
    return ballManager->scriptBallList[static_cast<std::size_t>(index)];
}

Vector3 BallInserter::PathPoint(float distance) const {
    if (!ballManager->pathCreator) return insertedBall ? insertedBall->transform().Position() : Vector3{};
    return ballManager->pathCreator->path.GetPointAtDistance(distance, EndOfPathInstruction::Stop);
}

void BallInserter::SetSpeedHighPriority(int index, float speed) {
    if (ballSpeedChanger) {
        ballSpeedChanger->HighPrioIndividualBallSpeedSet(index, speed);
    } else {
        Ball(index)->speed = speed;
    }
}

}  // namespace vortex
