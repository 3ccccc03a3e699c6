// Stands between the end-of-level panel's restart and next-level buttons and the level loading. An
// ad period starts at a saved moment and lasts until a level starts more than 6 hours later; once
// a period is older than minutesBetweenAd (and the player has reached level 5) a button may show a
// full-screen ad first. Each level load allows one try, a declined or granted rewind one more.
// Whenever no ad is actually shown the player is passed on at once.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace vortex {

class InterstitialAdScript : public Component {
public:
    static constexpr std::string_view kLastAdTimeKey = "lastAdTime";
    static constexpr std::string_view kSavedLevelKey = "savedLevel";
    static constexpr int kPeriodHours = 6;
    static constexpr int kFirstLevelWithAds = 5;

    /// Sent when any ad is done (or none showed): "RestartLevel" or "NextLevelActivated".
    std::string eventName;
    bool rollForAd = true;
    int minutesBetweenAd = 6;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnRestartButton();
    void OnLevelWonButton();

    /// Whole minutes since the period began; -1 before level 5 or without a saved period.
    int CheckLastTimeSinceAd() const;

private:
    void RenewAdPeriod();
    void AdRolling();
    void RunInterstitalAd();
    void TryFallback();
    void EmitLevelEvent();
};

}  // namespace vortex
