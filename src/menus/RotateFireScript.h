// Spins the glowing ring behind the victory score: the first time the ring appears it starts an
// endless, even turn about the screen's axis; it runs on real time, so it turns on the paused panel.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class RotateFireScript : public Component {
public:
    /// The spin has been started; later appearances start nothing more.
    bool alreadyRotating = false;
    /// Seconds per full turn.
    static constexpr float kTurnSeconds = 4.0f;

    void OnEnable() override;
};

}  // namespace vortex
