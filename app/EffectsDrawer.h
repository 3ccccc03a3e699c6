// Draws the short-lived effects over the playfield: pops, ice shattering, explosions and flashes,
// the bursts of shards where ice lands on a ball, and the lightning beam.
#pragma once

#include "DrawEntry.h"
#include "SceneCanvas.h"

namespace vortex::app {

class EffectsDrawer {
public:
    explicit EffectsDrawer(SceneCanvas& canvas) : c_(canvas) {}

    void DrawEffect(const DrawEntry& e, double gameTime);
    void DrawBeam(const DrawEntry& e, double gameTime);
    void DrawIceBurst(const DrawEntry& e);

private:
    SceneCanvas& c_;
};

}  // namespace vortex::app
