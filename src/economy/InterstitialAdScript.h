// Stands between the end-of-level panel's restart and next-level buttons and the level loading:
// it hears the button and passes the player on to the restart or the next level. The decision
// whether a full-screen ad is due first (and showing it) is not here yet: every button passes
// straight on.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class InterstitialAdScript : public Component {
public:
    /// The level event to emit once the ad business is over: "RestartLevel" or "NextLevelActivated".
    std::string eventName;

    void Start() override;

    void OnRestartButton();
    void OnLevelWonButton();

private:
    void AdRolling();
};

}  // namespace vortex
