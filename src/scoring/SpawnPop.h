// The pop effects of the level, on the scene object "SpecialEffects": plays the pop particles of each
// popped ball in that ball's colour and remembers where the last ball popped (field pick-ups appear
// there; the score keeps it as the last location).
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

    /// World position of the last popped ball; (1, 0, 0) until the first pop.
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
