// A second ice burst at the moment a freezing attack hits the cannon, placed apart from the first.
// It only listens: each "FreezePlayer" plays the burst from its start.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class Animator;

class PlayIceHitAnimation : public Component {
public:
    /// Name of the burst animation the effect plays.
    static constexpr std::string_view kBurst = "IceHit";

    /// The particle effect of the burst.
    Animator* iceHitParticles = nullptr;

    void Start() override;

    void OnFreezePlayer();
};

}  // namespace vortex
