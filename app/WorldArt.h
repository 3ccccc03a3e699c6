// What sets each world apart on screen besides its sky: the colours of the track (rims, channel,
// the rail glowing down its middle), the light round the hole and the start portal, and the cards
// of the world's level grid. World 1 keeps the game's first look; worlds 2 to 4 are teal ice,
// embers and the pale blue of the event horizon, matching their skies and world cards.
#pragma once

#include "ArtCanvas.h"

#include <string_view>

namespace vortex::app {

struct WorldLook {
    // The track's cross-section, from the outer rim in.
    Color rimDark, rimBright, channel, floor;
    // The faint rail down the middle of the channel, at its brightest.
    Color rail;
    // The glow the groove sinks into at the hole, and the tint of the vortex's arms.
    Color holeGlow, vortexArms;
    // The start portal's ring and its glow.
    Color portal, portalGlow;
};

/// The look of world 1 to 4 (a number outside is clamped).
const WorldLook& LookOfWorld(int world);

/// N for a level card of world N ("CardPlainWorldN", "CardWonWorldN"), 0 for any other picture.
int WorldOfLevelCard(std::string_view name);

/// Paints the level card of world N (2 to 4) that the grid names "CardPlainWorldN" (open) or
/// "CardWonWorldN" (won with one or two stars); false for any other name. World 1 shows the
/// interface's own "CardPlain" and "CardBlue", and every world shares the golden and locked cards.
bool PaintWorldLevelCard(std::string_view name, ArtCanvas& canvas);

}  // namespace vortex::app
