// Draws the local ads service's pictures over everything else: the full-screen house-ad card
// (a promotion of the game's own worlds and features, the network's name, the countdown and the
// skip or close button where the service expects presses) and the banner strip at the bottom.
#pragma once

namespace vortex {
class Engine;
}

namespace vortex::app {

class SceneRenderer;

/// Paints the ad on screen, if any, and the banner while it is up (reference pixels).
void PaintAds(SceneRenderer& renderer, const Engine& engine);

}  // namespace vortex::app
