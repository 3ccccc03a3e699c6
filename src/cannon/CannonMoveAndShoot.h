// The alternative firing mode some levels switch on: every firing touch first slides the cannon
// sideways under the finger, along a row near the bottom of the screen, and then fires straight up
// the screen. The barrel does not turn and the aim angle is not used.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class Cannon;
class Transform;

class CannonMoveAndShoot : public Component {
public:
    /// Pixels from the screen's bottom edge of the row the cannon slides on.
    static constexpr float kSlideRow = 120.0f;
    /// World units ahead of the cannon of the point a shot flies towards.
    static constexpr float kShotReach = 50.0f;

    /// The mode is on in this level.
    bool moveAndShootActive = false;
    Transform* cannonTransform = nullptr;
    Cannon* cannonScript = nullptr;
    /// The slide row in pixels; set at each use.
    float zPositionOfCannon = 0.0f;
    /// The cannon's position in this mode (world): the last slide position.
    Vector3 cannonPosition;

    void Start() override;

    /// The whole move-and-shoot firing for the current touch.
    void MoveAndShootMethod();
    /// Puts the loaded ball straight ahead (up the screen) of the cannon at full size.
    void PositionFirstBall();
    /// The same for a loaded lightning ball.
    void PositionLightening() { PositionFirstBall(); }

private:
    void PositionCannon();
    void PositionSecondBall();
    void FireCanBallStraightUp();
};

}  // namespace vortex
