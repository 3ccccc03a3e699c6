// A short effect (pop particles, an ice shatter) that returns itself to the pool "SFX" 0.3 seconds of
// game time after it appeared.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class SelfDespawnParticle : public Component {
public:
    /// Scaled seconds since the effect was switched on.
    float timer = 0.0f;

    void OnEnable() override { timer = 0.0f; }
    void Update() override;
};

}  // namespace vortex
