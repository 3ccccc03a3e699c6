// Pop particles, living on "SpecialEffects". Each pop gets a burst in its ball's colour, and the
// spot of the latest pop is kept: pick-ups are dropped there and the score uses it as the last
// location.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace vortex {

class Material;
class Prefab;

class SpawnPop : public Component {
public:
    /// The scene's pop effects; set on start, cleared when it goes.
    static thread_local SpawnPop* instance;

    ~SpawnPop() override;

    /// Where the latest pop happened, in world space; starts at (1, 0, 0) before any pop.
    Vector3 locationToSpawnAt{1.0f, 0.0f, 0.0f};
    /// Pop effect per colour, in the order of materials.
    std::vector<const Prefab*> popParticles;
    std::vector<Material*> materials;

    /// Becomes the scene's instance and subscribes to "SpawnPopParticles".
    void Start() override;
    /// Remembers the popped ball's position and plays its colour's effect there.
    void OnSpawnPopParticles();

    /// World position of the last popped ball.
    Vector3 GetLocationToSpawnAt() const { return locationToSpawnAt; }
};

}  // namespace vortex
