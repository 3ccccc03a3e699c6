// Draws what stands against the player: enemies and their shots, bosses and their shields, mines,
// walls, frost bombs, ice turrets, warning lights and the tutorial's arrow, with their bars and
// frost beams.
#pragma once

#include "DrawEntry.h"
#include "SceneCanvas.h"

namespace vortex::app {

class HazardDrawer {
public:
    explicit HazardDrawer(SceneCanvas& canvas) : c_(canvas) {}

    void DrawHazard(const DrawEntry& e, double realTime);
    void DrawHazardBar(const DrawEntry& e);
    void DrawFrostBeam(const DrawEntry& e, double realTime);

private:
    SceneCanvas& c_;
};

}  // namespace vortex::app
