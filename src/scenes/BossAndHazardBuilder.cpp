#include "scenes/BossAndHazardBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildBossesAndHazards(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
