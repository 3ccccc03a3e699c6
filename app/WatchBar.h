// The strip across the bottom of the window (over the banner ads) while a kept run is watched: what is shown ("watch" and
// the level), how far the run has played, and the back button that ends the watch (Esc and a
// controller's back do too).
#pragma once

#include "platform/math/Vector2.h"

#include <string>

namespace vortex::app {

class SceneRenderer;

class WatchBar {
public:
    /// The back button on the reference screen (origin top-left).
    static constexpr float kHeight = 64.0f;
    static constexpr float kTop = 720.0f - kHeight;
    static constexpr float kBackX = 16.0f, kBackY = kTop + 12.0f, kBackW = 170.0f, kBackH = 44.0f;

    /// Draws the bar: back's label, the caption, and the share of the run played (0 to 1).
    void Draw(SceneRenderer& renderer, const std::string& backLabel, const std::string& caption, float played) const;
    /// True when a point of the reference screen (origin bottom-left, as the game's input has it)
    /// is on the back button.
    static bool OnBack(Vector2 reference);
};

}  // namespace vortex::app
