#include "scenes/CannonBuilder.h"

#include "cannon/Cannon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

void BuildCannon(Scene& scene, const LevelDefinition& level, GameObject& top) {
    Cannon& cannon = top.AddComponent<Cannon>();
    for (const BallColorData& colour : level.materials) cannon.listOfMaterials.push_back(scene.FindMaterial(colour.name));
}

}  // namespace vortex
