// The player's cannon, the scene object named "Top". For now it holds the colour palette of the
// level and the shared list of colours in use on the tracks, which the chain keeps up to date and
// from which the cannon draws the colours of its next balls.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class Material;

class Cannon : public Component {
public:
    /// The level's colours, parallel to every track's ball templates.
    std::vector<Material*> listOfMaterials;
    /// One entry per coloured chain ball on any track, repeated per ball.
    std::vector<Material*> materialsInUse;

    void Start() override;

    /// Index of the material in listOfMaterials, or -1.
    int IndexOfMaterial(const Material* material) const;
};

}  // namespace vortex
