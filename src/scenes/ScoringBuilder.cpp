#include "scenes/ScoringBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildScoring(Scene& /*scene*/, const LevelDefinition& /*level*/) {}

}  // namespace vortex
