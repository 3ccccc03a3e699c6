// A longer effect (a bomb's explosion) that returns itself to the pool "SFX" 1.5 seconds of game time
// after it appeared.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class SelfDestructEffect : public Component {
public:
    /// Scaled seconds since the effect was switched on.
    float timer = 0.0f;

    void OnEnable() override { timer = 0.0f; }
    void Update() override;
};

}  // namespace vortex
