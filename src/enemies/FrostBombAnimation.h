// The frost bomb: it pulses while its fuse bar fills, and after secondsForDetonation it explodes
// ("FrostBombDetonated"), which ices every plain ball of the chain, and disappears.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class Animator;
class GameObject;
class Transform;

class FrostBombAnimation : public Component {
public:
    /// The bomb's x scale pulses towards this once a second.
    static constexpr float kPulseScale = 13.0f;
    static constexpr float kPulseSeconds = 1.0f;
    /// Name of the animation the camera's transition effect plays on detonation.
    static constexpr std::string_view kTransitionEnter = "Enter";

    /// Seconds from scene start to detonation.
    float secondsForDetonation = 10.0f;
    /// The fuse bar, scaled on x from its scene value to 1.
    Transform* bombBar = nullptr;
    Animator* cameraTransitionEffect = nullptr;
    /// Hidden on detonation.
    GameObject* healthBar = nullptr;

    /// Starts the pulse, the fuse and the detonation routine.
    void Start() override;

private:
    Routine Detonation();
};

}  // namespace vortex
