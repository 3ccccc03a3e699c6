#include "PlayfieldLayout.h"

#include <cmath>

namespace vortex::levels {

namespace {
// Reference-screen pixels (origin bottom-left) of the fixed interface over the playfield: the HUD
// line (level name, progress bar, score and stars), the booster bar with a little room around its
// five buttons, and the column of pause, shop and help buttons at the right.
constexpr float kHudBottomPixel = 640.0f;
constexpr float kBarLeft = 400.0f, kBarRight = 880.0f, kBarTop = 104.0f;
constexpr float kButtonsLeft = 1182.0f, kButtonsBottom = 462.0f;
}  // namespace

PlayfieldLayout::PlayfieldLayout(const LevelCameraData& camera, bool boosterBar)
    : centre_(camera.center),
      halfWidth_(camera.viewHeight * 16.0f / 9.0f / 2.0f),
      halfHeight_(camera.viewHeight / 2.0f),
      unitsPerPixel_(camera.viewHeight / 720.0f),
      boosterBar_(boosterBar) {
    hud_ = {WorldOfPixel(0.0f, kHudBottomPixel), WorldOfPixel(1280.0f, 720.0f)};
    bar_ = {WorldOfPixel(kBarLeft, 0.0f), WorldOfPixel(kBarRight, kBarTop)};
    buttons_ = {WorldOfPixel(kButtonsLeft, kButtonsBottom), WorldOfPixel(1280.0f, 720.0f)};
}

Vector3 PlayfieldLayout::WorldOfPixel(float x, float y) const {
    return {centre_.x + (x - 640.0f) * unitsPerPixel_, 0.0f, centre_.z + (y - 360.0f) * unitsPerPixel_};
}

bool PlayfieldLayout::Box::Near(Vector3 p, float margin) const {
    return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin;
}

std::string PlayfieldLayout::Blocker(Vector3 p, float margin) const {
    if (std::fabs(p.x - centre_.x) > halfWidth_ - margin || std::fabs(p.z - centre_.z) > halfHeight_ - margin) {
        return "the edge of the screen";
    }
    if (hud_.Near(p, margin)) return "the HUD at the top";
    if (buttons_.Near(p, margin)) return "the buttons at the right";
    if (boosterBar_ && bar_.Near(p, margin)) return "the booster bar";
    return {};
}

}  // namespace vortex::levels
