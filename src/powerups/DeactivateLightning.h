// The lightning beam's picture: it returns itself to the pool "Djule" 0.3 seconds of game time after
// it appeared.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class DeactivateLightning : public Component {
public:
    /// Scaled seconds since the beam was switched on.
    float timer = 0.0f;

    void OnEnable() override { timer = 0.0f; }
    void Update() override;
};

}  // namespace vortex
