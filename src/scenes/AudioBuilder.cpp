#include "scenes/AudioBuilder.h"

#include "platform/core/Scene.h"

namespace vortex {

void BuildAudio(Scene& /*scene*/) {}

}  // namespace vortex
