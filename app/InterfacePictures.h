// The families of interface pictures InterfaceArt paints by name. Each paints the named picture
// over the whole canvas and answers false, leaving the canvas as it was, for a name it does not know.
#pragma once

#include "ArtCanvas.h"

#include <string_view>

namespace vortex::app {

/// Buttons, panels, the text field, the focus ring, level cards, the number plate and the
/// next-level glow.
bool PaintFramePicture(std::string_view name, ArtCanvas& canvas);
/// The language flags ("FlagEnglish", ...).
bool PaintFlagNamed(std::string_view name, ArtCanvas& canvas);
/// The glyph icons of the menus (play, arrows, sound, settings, the lock, the trophy, ...).
bool PaintGlyph(std::string_view name, ArtCanvas& canvas);
/// Space scenes: the world cards, the title emblem and the fire ring.
bool PaintSpacePicture(std::string_view name, ArtCanvas& canvas);

}  // namespace vortex::app
