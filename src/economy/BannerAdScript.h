// The banner at the bottom of the screen: up while a panel stops play (pause, victory, defeat),
// down while play runs. A watch keeps it down during play for the first 50 seconds of frames.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace vortex {

class BannerAdScript : public Component {
public:
    RoutineId bannerCheck{};
    float timer = 0.0f;

    void Awake() override;
    void Start() override;

    void ShowBanner();
    void HideBannerAndWatch();
    void RestartWatch();

private:
    Routine BannerWatch();
};

}  // namespace vortex
