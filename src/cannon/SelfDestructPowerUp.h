// The timer on each field power-up pick-up: once the pick-up has lain on the field for more than
// five seconds of play, it reports the pick-up as spent with "PowerUpActivated" every frame until
// the pick-up's owner removes it.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class SelfDestructPowerUp : public Component {
public:
    /// Seconds of scaled time since the pick-up was switched on.
    float timer = 0.0f;

    void OnEnable() override { timer = 0.0f; }
    void Update() override;
};

}  // namespace vortex
