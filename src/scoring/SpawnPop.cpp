#include "scoring/SpawnPop.h"

namespace vortex {

SpawnPop* SpawnPop::instance = nullptr;

SpawnPop::~SpawnPop() {
    if (instance == this) instance = nullptr;
}

void SpawnPop::Start() { instance = this; }

void SpawnPop::OnSpawnPopParticles() {}

}  // namespace vortex
