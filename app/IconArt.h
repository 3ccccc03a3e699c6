// The square interface pictures the playfield and its bar show: stars, the boosters' icons, the
// pick-up badge, a button's disc, the tinted orb, mines, drones and the turret's base.
#pragma once

#include "ArtCanvas.h"

#include <string_view>

namespace vortex::app {

/// Paints the named picture over the whole (square) canvas; false for a name it does not know.
bool PaintIcon(std::string_view name, ArtCanvas& canvas);

}  // namespace vortex::app
