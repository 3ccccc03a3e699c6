// Where on the playfield a level's things may go: inside the camera's view, below the HUD line at
// the top, clear of the booster bar at the bottom and of the pause and shop buttons at the right.
// The generator places tracks and the cannon with it and the checker holds every level to it.
#pragma once

#include "platform/math/Vector3.h"
#include "scenes/LevelDefinition.h"

#include <string>

namespace vortex::levels {

class PlayfieldLayout {
public:
    /// The layout seen by a camera; boosterBar says whether the level shows the booster bar.
    PlayfieldLayout(const LevelCameraData& camera, bool boosterBar);

    /// Empty when a ball-sized thing whose centre is at p stays margin units (world) clear of the
    /// screen's edges, the HUD, the booster bar and the buttons; otherwise what it runs into.
    std::string Blocker(Vector3 p, float margin) const;

    /// The world point of a reference-screen pixel (origin bottom-left).
    Vector3 WorldOfPixel(float x, float y) const;

    float HalfWidth() const { return halfWidth_; }
    float HalfHeight() const { return halfHeight_; }
    Vector3 Centre() const { return centre_; }

private:
    struct Box {
        Vector3 min, max;
        bool Near(Vector3 p, float margin) const;
    };

    Vector3 centre_;
    float halfWidth_;
    float halfHeight_;
    float unitsPerPixel_;
    bool boosterBar_;
    Box hud_, bar_, buttons_;
};

}  // namespace vortex::levels
