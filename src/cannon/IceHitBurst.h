// An ice burst on the cannon's top, played from its start each time a freezing attack lands
// ("FreezePlayer"). The cannon carries two of them, CannonLedeniTopHit and PlayIceHitAnimation, each
// with its own particles; they differ only in name.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class Animator;

class IceHitBurst : public Component {
public:
    /// Name of the burst animation the effect plays.
    static constexpr std::string_view kBurst = "IceHit";

    /// The particle effect of the burst.
    Animator* iceHitParticles = nullptr;

    void Start() override;

    void OnFreezePlayer();
};

}  // namespace vortex
