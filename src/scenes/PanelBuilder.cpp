#include "scenes/PanelBuilder.h"

namespace vortex {

void BuildPanels(Scene&, const LevelDefinition&) {}

}  // namespace vortex
