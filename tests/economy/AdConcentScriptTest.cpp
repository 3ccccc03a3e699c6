// The consent answers decide leaderboard participation and ad personalisation.
#include "platform/services/AdsService.h"
#include "support/EventRecorder.h"
#include "support/TestScene.h"

#include "economy/AdConcentScript.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex::test {
namespace {

// Answers both dialogs at once with fixed answers.
struct AnsweringPrompt : ConsentPrompt {
    // Must point to the scene's save before the script runs, since both dialogs write through it
    // with no null check.
    SaveFile* save = nullptr;
    ConsentState ads = ConsentState::Undecided;
    ConsentState boards = ConsentState::Undecided;
    int termsShown = 0;
    ConsentDialogContent lastContent;

    void ShowTermsDialog(const std::string&, const std::string&, std::function<void()> onClosed) override {
        ++termsShown;
        // The acceptance is saved before onClosed runs, so whatever the callback starts already
        // finds the terms accepted.
        Consent::AcceptTerms(*save);
        onClosed();
    }
    void ShowConsentDialog(const ConsentDialogContent& content, std::function<void()> onClosed) override {
        lastContent = content;
        // Both answers are in the save before onClosed, so code that reads them from the callback
        // gets this case's values and not the old ones.
        Consent::SetState(*save, "Ads", ads);
        Consent::SetState(*save, "Leaderboards", boards);
        onClosed();
    }
};

// An undecided answer counts as a no for both questions: Undecided ads with Yes boards gives
// unpersonalised ads but a joined leaderboard, and the last row is the mirror image.
TEST(AdConcentScript, SavesLeaderboardParticipationAndPersonalisesAdsOnlyOnAYes) {
    const struct {
        ConsentState ads;
        ConsentState boards;
        bool personalised;
        bool joined;
    } cases[] = {{ConsentState::Yes, ConsentState::Yes, true, true},
                 {ConsentState::Undecided, ConsentState::Yes, false, true},
                 {ConsentState::No, ConsentState::No, false, false},
                 {ConsentState::Yes, ConsentState::Undecided, true, false}};
    for (const auto& c : cases) {
        TestScene s;
        EventRecorder recorder;
        recorder.Attach(s.engine);
        AnsweringPrompt prompt;
        prompt.save = &s.engine.Save();
        prompt.ads = c.ads;
        prompt.boards = c.boards;
        s.engine.consent.SetPrompt(&prompt);
        // The service starts with the opposite of the expected value, so the later check passes
        // only if the script really sets it.
        s.engine.ads().SetPersonalisedAds(!c.personalised);
        s.scene().CreateObject("Consent").AddComponent<AdConcentScript>();
        s.Frames(3);
        EXPECT_EQ(prompt.termsShown, 1);
        // The default is the opposite of the expected answer, so a key that was never written
        // fails here instead of passing by luck.
        EXPECT_EQ(s.engine.Save().LoadBool("LeaderboardAccepted", !c.joined), c.joined);
        EXPECT_EQ(s.engine.ads().PersonalisedAds(), c.personalised);
        EXPECT_EQ(recorder.Count(EventName::DefaultButton), 2);
        ASSERT_EQ(prompt.lastContent.sections.size(), 3u);
        EXPECT_EQ(prompt.lastContent.sections[2].buttonLabel, "Open Analytics Dashboard");
        // Accepted terms are not asked again on the next start, only from the privacy button.
        s.scene().CreateObject("Again").AddComponent<AdConcentScript>();
        s.Frames(3);
        EXPECT_EQ(prompt.termsShown, 1);
        // The prompt answers inside the call, so the count can be checked without running a frame:
        // 1 from the first start plus one for each of the two components makes 3.
        s.engine.events.Emit(EventName::PrivacyButton);
        EXPECT_EQ(prompt.termsShown, 3);  // both components hear the button
        // The prompt is declared after the scene and so is destroyed before it; the engine has to
        // drop its pointer while the prompt still exists.
        s.engine.consent.ClearPrompt(&prompt);
    }
}

}  // namespace
}  // namespace vortex::test
