/*
 * Finds the painter for a picture's name by asking each family in turn until one accepts.
 */
#include "InterfaceArt.h"

#include "InterfacePictures.h"
#include "WorldArt.h"

namespace vortex::app {

bool PaintInterfacePicture(std::string_view name, ArtCanvas& c) {
    return PaintFramePicture(name, c) || PaintSpacePicture(name, c) || PaintFlagNamed(name, c) || PaintGlyph(name, c) ||
           PaintWorldLevelCard(name, c);
}

}  // namespace vortex::app
