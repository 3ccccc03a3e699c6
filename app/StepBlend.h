// Smooth motion on displays faster than the simulation: the window draws the scene part of the way
// from where every object stood after the step before the last to where it stands now. Objects are
// moved to their in-between places only for the drawing and put back exactly afterwards, so the
// simulation never sees them. An object that appeared, went away, was reused, changed parent or
// jumped far between the two steps is drawn where it is.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace vortex {
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace vortex

namespace vortex::app {

class StepBlend {
public:
    /// A move longer than this between two steps (world units, or reference pixels on the screen
    /// canvas) is a jump (a reuse, a relocation), drawn without a blend.
    static constexpr float kLongestBlendedMove = 3.0f;

    /// At the end of every step: the scenes' objects as they stand now.
    void Remember(const Engine& engine);
    /// Moves the objects that moved smoothly to blend (0: the step before the last, 1: the last)
    /// of the way; Restore must follow before the engine runs again. Returns how many moved.
    int Apply(const Engine& engine, float blend);
    /// Puts every object Apply moved back where the simulation left it, bit for bit.
    void Restore();
    /// Forgets what was remembered (a new scene).
    void Clear();

    /// Where an object stood after a step.
    struct Spot {
        const GameObject* object = nullptr;
        std::uint32_t generation = 0;
        const Transform* parent = nullptr;
        Vector3 position;
        Quaternion rotation;
        bool active = false;
    };
private:
    struct Moved {
        Transform* transform;
        Vector3 position;
        Quaternion rotation;
    };
    static void Collect(const Scene& scene, std::vector<Spot>& into);
    void ApplyTo(const Scene& scene, float blend, std::size_t& before, std::size_t& now);

    const Scene* scene_ = nullptr;
    long long frame_ = -1;
    std::vector<Spot> before_;
    std::vector<Spot> now_;
    std::vector<Moved> moved_;
};

}  // namespace vortex::app
