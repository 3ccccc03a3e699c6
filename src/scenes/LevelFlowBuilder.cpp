#include "scenes/LevelFlowBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildLevelFlow(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
