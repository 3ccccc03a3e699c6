/*
 * Draws the bar in 1280 by 720 reference units and tells whether a point hits its back button.
 * Both take the button's rectangle from the same constants, so the picture and the clickable area
 * move together. Drawing counts y downwards and input counts it upwards, so OnBack flips it first.
 */
#include "WatchBar.h"

#include "SceneRenderer.h"

#include "platform/ui/UIText.h"

#include <algorithm>

namespace vortex::app {

namespace {
constexpr float kScreenW = 1280.0f, kScreenH = 720.0f;
constexpr Color kStrip{0.02f, 0.03f, 0.09f, 0.72f};
constexpr Color kButton{0.16f, 0.36f, 0.82f, 0.95f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kPlayed{1.0f, 0.82f, 0.25f, 0.9f};
}  // namespace

void WatchBar::Draw(SceneRenderer& renderer, const std::string& backLabel, const std::string& caption, float played) const {
    renderer.FillRect(0.0f, kTop, kScreenW, kHeight, kStrip);
    renderer.FillRect(kBackX, kBackY, kBackW, kBackH, kButton);
    renderer.DrawText(this, "< " + backLabel, kBackX + kBackW * 0.5f, kBackY + kBackH * 0.5f, 24.0f, kText,
                      TextAlign::Center, true, kBackW - 16.0f);
    // The two texts pass different addresses as owner, this and &kHeight, which keeps them
    // distinct.
    renderer.DrawText(&kHeight, caption, kScreenW * 0.5f, kTop + kHeight * 0.5f + 2.0f, 28.0f, kText, TextAlign::Center, true,
                      kScreenW * 0.5f);
    renderer.FillRect(0.0f, kTop, kScreenW, 4.0f, kTrack);
    renderer.FillRect(0.0f, kTop, kScreenW * std::clamp(played, 0.0f, 1.0f), 4.0f, kPlayed);
}

bool WatchBar::OnBack(Vector2 reference) {
    // A point 40 above the bottom becomes 680, inside the button's 668 to 712; edges count as
    // hits.
    const float y = kScreenH - reference.y;
    return reference.x >= kBackX && reference.x <= kBackX + kBackW && y >= kBackY && y <= kBackY + kBackH;
}

}  // namespace vortex::app
