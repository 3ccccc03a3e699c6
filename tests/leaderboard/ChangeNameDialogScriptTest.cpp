// The name dialog on the leaderboard page: what each event does to the dialog and its feedback
// line, closing with the page, and the dialog driven by taps, typing and Enter. Whether the player
// takes part comes from the consent dialog.
#include "leaderboard/LeaderboardPage.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::LeaderboardPage;

TEST(ChangeNameDialogScriptTest, EachEventOpensClosesOrWritesTheFeedbackLine) {
    // Absent means the key was never saved, which is kept apart from a saved false; both must be
    // refused alike.
    enum class Accepted { Absent, No, Yes };
    struct Case {
        std::string_view event;
        Accepted accepted;
        bool openBefore;
        bool openAfter;
        const char* feedback;
        bool failureSound;
    };
    // An empty feedback means the event wipes the line, not that it leaves it alone. The last row
    // shows this without any change to the dialog: it stays open and only the line is cleared.
    const Case cases[] = {
        {EventName::ChangeUserNameButton, Accepted::Yes, false, true, "", false},
        {EventName::ChangeUserNameButton, Accepted::No, false, false, "Leaderboard participation turned off", true},
        {EventName::ChangeUserNameButton, Accepted::Absent, false, false, "Leaderboard participation turned off", true},
        {EventName::CancelChangeName, Accepted::Yes, true, false, "", false},
        {EventName::ChangedUserName, Accepted::Yes, true, false, "", false},
        {EventName::NameExistsAlready, Accepted::Yes, true, true, "Name exists already", false},
        {EventName::CheckingName, Accepted::Yes, true, true, "Loading...", false},
        {EventName::Profanity, Accepted::Yes, true, true, "Invalid name", false},
        {EventName::LeaderboardButton, Accepted::Yes, true, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " accepted " + std::to_string(static_cast<int>(c.accepted)));
        LeaderboardPage page([&c](SaveFile& save) {
            if (c.accepted != Accepted::Absent) save.SaveBool("LeaderboardAccepted", c.accepted == Accepted::Yes);
        });
        page.Open();
        // Opening goes through the same event that is under test, and that needs consent, so every
        // row with openBefore set also has Accepted::Yes.
        if (c.openBefore) page.Emit(EventName::ChangeUserNameButton);
        ASSERT_EQ(page.Shown("ChangeNameDialog"), c.openBefore);
        // Written after the dialog is opened, as opening clears the line. With this text in place,
        // an event that clears the line differs from one that never touches it.
        page.Object("ChangeNameFeedback").GetComponent<UIText>()->SetText("earlier line");
        // Drops what the setup raised, so the count of PickedInvalid below belongs to the tested
        // event alone.
        page.events.Clear();

        page.Emit(c.event);
        EXPECT_EQ(page.Shown("ChangeNameDialog"), c.openAfter);
        EXPECT_EQ(page.TextOf("ChangeNameFeedback"), c.feedback);
        EXPECT_EQ(page.events.Count(EventName::PickedInvalid), c.failureSound ? 1 : 0);
    }
}

TEST(ChangeNameDialogScriptTest, HidingThePageClosesTheDialogAndClearsTheLine) {
    LeaderboardPage page([](SaveFile& save) { save.SaveBool("LeaderboardAccepted", true); });
    page.Open();
    page.Emit(EventName::ChangeUserNameButton);
    // Puts "Loading..." on the line, so that closing the page has something to clear.
    page.Emit(EventName::CheckingName);
    page.Close();
    // Checks the dialog's own switch, since a closed page could hide a dialog that is still
    // switched on and would come back with the page; the reopening below covers that as well.
    EXPECT_FALSE(page.Object("ChangeNameDialog").ActiveSelf());
    EXPECT_EQ(page.TextOf("ChangeNameFeedback"), "");
    page.Open();
    EXPECT_FALSE(page.Shown("ChangeNameDialog"));
}

TEST(ChangeNameDialogScriptTest, TheDialogWorksByTapsAndKeysAndHoldsTheScreenWhileOpen) {
    LeaderboardPage page([](SaveFile& save) {
        // Without saved consent the button would only write the refusal and the dialog would stay
        // shut.
        save.SaveBool("LeaderboardAccepted", true);
        save.SaveString("userName", "Ana");
    });
    page.Open();
    page.Press(EventName::ChangeUserNameButton);
    ASSERT_TRUE(page.Shown("ChangeNameDialog"));
    EXPECT_TRUE(page.field().IsFocused()) << "the field takes the keyboard as the dialog opens";
    EXPECT_EQ(page.field().maxLength, 32) << "the service's longest name";

    // Modal: the page's back button behind the dialog does not react.
    page.Press(EventName::RankingBack);
    EXPECT_EQ(page.events.Count(EventName::RankingBack), 0);

    page.Press("NameField");
    page.engine.input.TypeText("Bobx");
    // Each input is followed by a frame, in which the page takes it in before the next one is
    // sent.
    page.Frames(1);
    page.engine.input.PressEditKey(EditKey::Backspace);
    page.Frames(1);
    // "Bobx" less one character, with nothing left of the saved name "Ana".
    EXPECT_EQ(page.field().Text(), "Bob");
    page.engine.input.PressNavigation(NavigationKey::Submit);
    page.Frames(1);
    EXPECT_EQ(page.events.Count(EventName::OKChangeName), 1) << "Enter in the field is OK";
    // Must stop the test on failure, since the next line reads the first request.
    ASSERT_EQ(page.Posts(LB_ChangeUsername::kPath).size(), 1u);
    EXPECT_EQ(page.Posts(LB_ChangeUsername::kPath)[0]->Field("new_name"), "Bob");

    // The first request has had no answer yet, so this tap raises the event again but must not
    // send a second request.
    page.Press(EventName::OKChangeName);
    EXPECT_EQ(page.events.Count(EventName::OKChangeName), 2);
    EXPECT_EQ(page.Posts(LB_ChangeUsername::kPath).size(), 1u) << "one change at a time";

    page.Press(EventName::CancelChangeName);
    EXPECT_FALSE(page.Shown("ChangeNameDialog"));
    // The same button that was dead behind the dialog works now, so the zero above came from the
    // open dialog and not from a button that never reacts.
    page.Press(EventName::RankingBack);
    EXPECT_EQ(page.events.Count(EventName::RankingBack), 1);
}

}  // namespace
}  // namespace vortex
