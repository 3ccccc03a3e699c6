// The menus' and panels' pictures, painted by our own code in the game's dark-space style: button
// and panel frames, the focus ring, world cards (one space scene per world), level cards and their
// number plate, the lock, the next-level glow, language flags, glyph icons, the trophy, the title
// emblem, the fire ring and the main menu's nebula. Each picture is painted for any canvas size,
// so it is sharp at the size it is shown at; non-square pictures keep their shapes' proportions.
#pragma once

#include "ArtCanvas.h"

#include <string_view>

namespace vortex::app {

/// Paints the named interface picture over the whole canvas; false for a name it does not know
/// (the canvas is left as it was).
bool PaintInterfacePicture(std::string_view name, ArtCanvas& canvas);

/// A level card's face: a rim, a body shading from top to bottom, and a gloss over its top.
void PaintCardFace(ArtCanvas& canvas, Color rim, Color top, Color bottom, float gloss);

/// The main menu's nebula sky (without its stars, which the front end animates), over the canvas.
void PaintMenuNebula(ArtCanvas& canvas);

}  // namespace vortex::app
