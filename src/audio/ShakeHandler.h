// Shakes the camera when something hits hard: a jolt when the player is hit (frozen, or a ball
// falls into the hole) and a short rattle on explosions (bomb, lightning, a boss dying, a frost bomb).
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class CameraShake;

class ShakeHandler : public Component {
public:
    static constexpr std::string_view playerHitShakePreset = "PlayerHit";
    static constexpr std::string_view bombHiTrackShakePreset = "SmallExplosion";

    /// The camera's shake effect; when left unset, the one on the same object.
    CameraShake* cameraShake = nullptr;

    /// Subscribes to every event that shakes the camera.
    void Start() override;

private:
    void ShakeWith(std::string_view preset);
};

}  // namespace vortex
