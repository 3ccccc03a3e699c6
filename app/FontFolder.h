// Where the DejaVu fonts the interface text uses are: fontconfig is asked first, so a system that
// keeps its fonts elsewhere still has text; Debian's folder is the fallback.
#pragma once

#include <string>

namespace vortex::app {

/// The folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf, as fontconfig reports it, else the
/// folder Debian's fonts-dejavu-core installs them in.
std::string FindFontFolder();

}  // namespace vortex::app
