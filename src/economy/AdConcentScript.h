// The terms and consent dialogs: on the first start until the terms are accepted, and whenever the
// player opens the privacy settings. The answers decide whether the player takes part in the
// leaderboard ("LeaderboardAccepted") and whether ads may be tailored to them.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"
#include "platform/services/Consent.h"

#include <string_view>

namespace vortex {

class AdConcentScript : public Component {
public:
    static constexpr std::string_view kLeaderboardAcceptedKey = "LeaderboardAccepted";
    static constexpr std::string_view kAdsSection = "Ads";
    static constexpr std::string_view kLeaderboardsSection = "Leaderboards";

    void Start() override;

    void OnPrivacyButton();
    /// The consent dialog's sections in order (fixed English texts).
    ConsentDialogContent BuildConsentDialog();
    /// The analytics button: opens the player's data page.
    void OpenAnalyticsDashboard();

private:
    void ShowTermsDialog();
    void OnTermsDialogClosed();
    Routine WaitForConsentDialog();
    void ApplyAnswers();

    bool consentDialogOpen_ = false;
};

}  // namespace vortex
