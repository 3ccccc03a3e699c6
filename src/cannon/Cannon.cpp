#include "cannon/Cannon.h"

#include <algorithm>

namespace vortex {

void Cannon::Start() {
    // A fresh list for this scene; chain balls add to it as they arrive on the tracks.
    materialsInUse.clear();
}

int Cannon::IndexOfMaterial(const Material* material) const {
    auto it = std::find(listOfMaterials.begin(), listOfMaterials.end(), material);
    return it == listOfMaterials.end() ? -1 : static_cast<int>(it - listOfMaterials.begin());
}

}  // namespace vortex
