// The flight of a shot: coloured, bomb or paint, all share this component. A fired ball moves
// straight on each frame and is despawned to "Djule" once it is off screen; what it touches becomes
// an event (chain hit, pick-up taken, wall hit). Its kind is told by its tag ("Djule", "Bomb",
// "Paint"). Enemy projectiles derive from it for the fields, the out-of-view test and the despawn.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class Cannon;

class CanBall : public Component {
public:
    /// The world point the ball flies towards (enemy projectiles: the flight direction).
    Vector3 targetCanBall;
    /// World units per second: 15 when fired by the cannon, 0 while waiting on it.
    float speedCanBall = 0.0f;
    /// The ball is in flight; cleared when it is despawned.
    bool firedCanBall = false;

    void Update() override { MoveCanBall(); }
    /// Turns a contact of a ball in flight into its game event; balls on the cannon touch nothing.
    void OnTriggerEnter(GameObject& other) override;
    /// True when touching other uses up the fired ball shot (a chain ball; a wall; a pick-up,
    /// for a plain ball): the contacts this class itself turns into events.
    static bool StopsAt(const GameObject& shot, const GameObject& other);

    /// Despawns the ball when its last recorded position lies outside the view.
    void StopCanBallOutOfView();
    /// Clears firedCanBall and returns the ball to the pool "Djule".
    void DespawnCanBall();
    /// World x and z as of the last movement step.
    float PositionX() const { return positionX; }
    float PositionZ() const { return positionZ; }

protected:
    /// One frame of flight: record the position, drop the ball if it left the view, move it.
    void MoveCanBall();

    float positionX = 0.0f;
    float positionZ = 0.0f;

private:
    // The scene's cannon, whose view bounds the flight; found once by name.
    Cannon* FindCannon();

    Cannon* cannon_ = nullptr;
};

}  // namespace vortex
