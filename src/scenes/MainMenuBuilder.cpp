#include "scenes/MainMenuBuilder.h"

namespace vortex {

void BuildMainMenu(Scene&) {}

}  // namespace vortex
