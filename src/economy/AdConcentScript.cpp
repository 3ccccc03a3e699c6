/*
 * Opens the terms dialog on start while the terms are unaccepted, and again on each privacy button
 * press. Closing the terms opens the consent dialog, and a routine then waits for that to close
 * before the stored answers are applied. The flag consentDialogOpen_ links the dialog's close
 * callback to the waiting routine.
 */
#include "economy/AdConcentScript.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "platform/services/Analytics.h"
#include "wiring/EventName.h"

namespace vortex {

void AdConcentScript::Start() {
    if (!Consent::TermsAccepted(engine().Save())) ShowTermsDialog();
    engine().events.Subscribe(EventName::PrivacyButton, [this] { OnPrivacyButton(); });
}

void AdConcentScript::OnPrivacyButton() {
    engine().events.Emit(EventName::DefaultButton);
    ShowTermsDialog();
}

void AdConcentScript::ShowTermsDialog() {
    Engine& e = engine();
    e.consent.ShowTermsDialog(e.log, e.settings.termsAddress, e.settings.privacyPolicyAddress,
                              [this] { OnTermsDialogClosed(); });
}

ConsentDialogContent AdConcentScript::BuildConsentDialog() {
    ConsentDialogContent content;
    ConsentSection ads;
    // The identifier is also what ApplyAnswers looks the answer up by, so both places use the same
    // constant.
    ads.identifier = std::string(kAdsSection);
    ads.title = "Ads Personalization";
    ads.text = "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, "
               "but they will no longer be tailored toward you.";
    content.sections.push_back(ads);
    ConsentSection board;
    board.identifier = std::string(kLeaderboardsSection);
    board.title = "Leaderboard participation";
    board.text = "If enabled and you reach top 10 players, will send data to update Leaderboard table for all players";
    content.sections.push_back(board);
    ConsentSection analytics;
    // A button section gets no identifier, since no answer is read back from it.
    analytics.kind = ConsentSection::Kind::Button;
    analytics.title = "Plover Analytics";
    analytics.text = "The collected data allows us to optimize the gameplay and update the game with new enjoyable "
                     "content. You can see your collected data or change your settings from the dashboard.";
    analytics.buttonLabel = "Open Analytics Dashboard";
    analytics.onButton = [this] { OpenAnalyticsDashboard(); };
    content.sections.push_back(analytics);
    content.privacyPolicyAddresses = engine().settings.consentPrivacyAddresses;
    return content;
}

void AdConcentScript::OnTermsDialogClosed() {
    Engine& e = engine();
    e.events.Emit(EventName::DefaultButton);
    // Set before the dialog is shown: if the close callback ran during the call, setting it
    // afterwards would leave the routine waiting forever.
    consentDialogOpen_ = true;
    e.consent.ShowConsentDialog(e.log, BuildConsentDialog(), [this] { consentDialogOpen_ = false; });
    StartOwnRoutine(WaitForConsentDialog());
}

// Checks the flag once a frame; if the dialog is already closed, the answers are applied without
// waiting.
Routine AdConcentScript::WaitForConsentDialog() {
    while (consentDialogOpen_) co_await WaitFrame{};
    ApplyAnswers();
}

void AdConcentScript::ApplyAnswers() {
    Engine& e = engine();
    SaveFile& save = e.Save();
    // Only a clear Yes counts; any other state is saved as false.
    save.SaveBool(kLeaderboardAcceptedKey, Consent::State(save, kLeaderboardsSection) == ConsentState::Yes);
    // The personalisation choice is passed on before automatic loading is switched on.
    e.ads().SetPersonalisedAds(Consent::State(save, kAdsSection) == ConsentState::Yes);
    e.ads().SetAutoLoad(true);
    e.events.Emit(EventName::DefaultButton);
}

void AdConcentScript::OpenAnalyticsDashboard() {
    Engine& e = engine();
    e.events.Emit(EventName::DefaultButton);
    // Captures the engine and not this component, so the reply does not depend on the component
    // still existing. The one string holds the address on success and the error text on failure.
    e.analytics().FetchDataPageAddress([&e](bool ok, const std::string& addressOrError) {
        if (ok) {
            e.storeReview.OpenAddress(addressOrError);
        } else {
            e.log.Write(LogSeverity::Warning, "AdConcentScript", "Couldn't fetch url: " + addressOrError);
        }
    });
}

}  // namespace vortex
