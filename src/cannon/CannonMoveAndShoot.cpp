/*
 * Slides the cannon under the touch and shoots the loaded ball straight up the screen, all within
 * one call. Order matters: the cannon moves first, both balls are placed from its new
 * cannonPosition, and only then does the shot leave. Firing, or spawning lightning instead, hands
 * the loaded slot to the second ball, which moves to the muzzle before a new second ball is
 * requested and placed. The ball slots live in Cannon, so these steps share them with it.
 */
#include "cannon/CannonMoveAndShoot.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

void CannonMoveAndShoot::Start() {
    // Until the first slide the mode's cannon stands where the level put it, so a power ball
    // loaded before the first touch sits at the muzzle rather than at the world origin.
    if (cannonTransform) cannonPosition = cannonTransform->Position();
}

void CannonMoveAndShoot::MoveAndShootMethod() {
    if (!cannonScript || !cannonTransform) {
        engine().log.Write(LogSeverity::Warning, "move-and-shoot", "no cannon to move; the touch is ignored");
        return;
    }
    Cannon& cannon = *cannonScript;
    PositionCannon();
    PositionFirstBall();
    PositionSecondBall();
    if (!cannon.lightiningIsSelected) {
        FireCanBallStraightUp();
    } else {
        cannon.SpawnAndPositionLightining();
        cannon.nextCanBallToFire = cannon.secondCanBallToFire;
    }
    cannon.FollowLoadedLightningBall();
    // The loaded slot now names the former second ball, which still has to move from behind the
    // cannon to the muzzle and grow to full size.
    PositionFirstBall();
    cannon.SpawnSecondBall();
    PositionSecondBall();
}

void CannonMoveAndShoot::PositionCannon() {
    Cannon& cannon = *cannonScript;
    zPositionOfCannon = kSlideRow;
    const Vector2 touch = engine().input.PointerPosition();
    cannon.mousePos = {touch.x, touch.y, 0.0f};
    // The row is a height in pixels, so it is paired with touch.x before conversion; the touch's
    // own height never moves the cannon.
    const Vector3 v = engine().camera.ScreenToWorld({touch.x, zPositionOfCannon});
    cannonPosition = {v.x, 0.0f, v.z};
    cannonTransform->SetPosition(cannonPosition);
    cannonTransform->SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // CannonTargetValidity tests taps on the cannon against this copy, so it has to follow each
    // slide.
    cannon.cannonPosition = cannonTransform->Position();
}

void CannonMoveAndShoot::PositionFirstBall() {
    if (!cannonScript || !cannonScript->nextCanBallToFire) return;
    Cannon& cannon = *cannonScript;
    cannon.nextCanBallToFire->transform().SetPosition(
        {cannonPosition.x, cannonPosition.y, cannonPosition.z + cannon.cannonLength});
    cannon.ChangeScale(Vector3::One(), cannon.nextCanBallToFire);
}

void CannonMoveAndShoot::PositionSecondBall() {
    if (!cannonScript || !cannonScript->secondCanBallToFire) return;
    Cannon& cannon = *cannonScript;
    // With cannonLength 2 and the cannon at z 1, the loaded ball sits at z 3 and this one at z 0.
    cannon.secondCanBallToFire->transform().SetPosition(
        {cannonPosition.x, cannonPosition.y, cannonPosition.z - 0.5f * cannon.cannonLength});
    cannon.ChangeScale(cannon.secondCanBallScale, cannon.secondCanBallToFire);
}

void CannonMoveAndShoot::FireCanBallStraightUp() {
    Cannon& cannon = *cannonScript;
    if (CanBall* ball = cannon.nextCanBallToFire ? cannon.nextCanBallToFire->GetComponent<CanBall>() : nullptr) {
        ball->targetCanBall = {cannonPosition.x, cannonPosition.y, cannonPosition.z + kShotReach};
        ball->firedCanBall = true;
        ball->speedCanBall = PowerUpValues::CanBallDefaultSpeed;
    } else if (cannon.nextCanBallToFire) {
        engine().log.Write(LogSeverity::Warning, "move-and-shoot", "the loaded ball cannot fly; it is dropped");
        // Must come before the slot is overwritten below, which drops this pointer to the ball.
        engine().pools.Despawn("Djule", *cannon.nextCanBallToFire);
    }
    cannon.nextCanBallToFire = cannon.secondCanBallToFire;
    engine().events.Emit(EventName::CannonFired);
}

}  // namespace vortex
