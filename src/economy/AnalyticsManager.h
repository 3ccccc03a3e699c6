// Sends the game's three analytics events (a daily first-login summary, an ad summary at every
// start, and a summary of each won level) and keeps the counters they report: failed attempts
// per level and power-ups used in the current level.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string>
#include <string_view>

namespace vortex {

class AnalyticsManager : public Component {
public:
    static constexpr std::string_view kSentDataKey = "sentData";
    static constexpr std::string_view kPowerUpsUsedKey = "PowerUpsUsedInLevel";
    static constexpr std::string_view kLevelTriesPrefix = "levelTries";
    static constexpr std::string_view kTrackPercentageKey = "trackPercentage";
    static constexpr float kMissingTrackPercentage = 404.0f;
    static constexpr double kWaitForScoreSeconds = 0.2;

    std::string stringBuilder;
    int level = 0;
    float hoursInGame = 0.0f;
    int failedTries = 0;

    void Start() override;

    void OnFailedAttempt();
    void OnPowerUpActivated();
    void OnLevelWon();

private:
    void LoadLevelData();
    const std::string& LevelTriesKey();
    void SendFirstLogin();
    void SendFirstLoginAdData();
    Routine SendLevelWon();
};

}  // namespace vortex
