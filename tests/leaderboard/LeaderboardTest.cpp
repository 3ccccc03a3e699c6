// The leaderboard page's own rules: the name a first start makes, the rows a board fills and the
// lowest total it leaves for the score keeping, the forbidden-word test (also on the shipped list),
// and a name change from OK to each kind of answer, on a recording web client.
#include "leaderboard/LeaderboardPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::Board;
using test::LeaderboardPage;
using test::ServiceAnswer;

/// A player who takes part in the leaderboard under the name Ana.
void AcceptedAna(SaveFile& save) {
    save.SaveBool("LeaderboardAccepted", true);
    save.SaveString("userName", "Ana");
}

TEST(LeaderboardTest, AFirstStartMakesUpANameAndSavesItAtOnce) {
    // "User" and a whole number below 99,999,999 in plain digits: one to eight, no leading zero.
    static const std::regex kGenerated("User(0|[1-9][0-9]{0,7})");
    std::vector<std::string> names;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        LeaderboardPage page({}, seed);
        const std::string name = page.save().LoadString("userName");
        EXPECT_TRUE(std::regex_match(name, kGenerated)) << name;
        EXPECT_EQ(page.board().userName, name);
        EXPECT_EQ(page.TextOf("ThisUserName"), name);
        EXPECT_EQ(page.TextOf("CurrentTotalScore"), "0") << "no total saved yet";
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "names are drawn, not fixed";

    // A saved name and total are shown as they are, and the name is kept.
    LeaderboardPage returning([](SaveFile& save) {
        save.SaveString("userName", "Žofia");
        save.SaveInt("totalScore", 12840);
    });
    EXPECT_EQ(returning.TextOf("ThisUserName"), "Žofia");
    EXPECT_EQ(returning.TextOf("CurrentTotalScore"), "12840");
    EXPECT_EQ(returning.save().LoadString("userName"), "Žofia");
}

TEST(LeaderboardTest, ABoardOfVerifiedTotalsIsMarkedAsOne) {
    LeaderboardPage page;
    page.Open();
    EXPECT_FALSE(page.Shown("VerifiedTotals"));
    const std::vector<LB_Entry> entries = Board(3);
    page.AnswerFetches({200, R"({"status":{"code":0,"msg":"OK"},"entries":)" + test::BoardJson(entries) +
                                 R"(,"verified":true})", {}});
    EXPECT_TRUE(page.Shown("VerifiedTotals"));
    EXPECT_FALSE(page.Shown("LeaderboardError"));
    // A plain board, or none at all, carries no mark.
    page.board().OnLeaderboardUpdated({});
    EXPECT_FALSE(page.Shown("VerifiedTotals"));
    LB_Controller::instance->ReloadLeaderboard();
    page.DeliverBoard(entries);
    EXPECT_FALSE(page.Shown("VerifiedTotals"));
}

TEST(LeaderboardTest, TheBoardFillsAtMostTenRowsAndSavesTheTenthTotalOrZeroWhileThereIsRoom) {
    struct Case {
        int entries;
        int filledRows;
        int lowest;
    };
    for (const Case& c : {Case{3, 3, 0}, Case{10, 10, 990}, Case{25, 10, 990}, Case{1, 1, 0}}) {
        SCOPED_TRACE(c.entries);
        LeaderboardPage page;
        // Rows the board does not reach keep what they showed.
        for (int row = 1; row <= 10; ++row) page.board().rankingUserNames[row - 1]->SetText("old");
        // Delivered through the client: both fetches (the client's own and the page's) bring it.
        page.DeliverBoard(Board(c.entries));
        for (int row = 1; row <= 10; ++row) {
            const std::string r = std::to_string(row);
            if (row <= c.filledRows) {
                EXPECT_EQ(page.TextOf("RankingName" + r), "P" + r);
                EXPECT_EQ(page.TextOf("RankingScore" + r), std::to_string(1000 - row));
            } else {
                EXPECT_EQ(page.TextOf("RankingName" + r), "old");
            }
        }
        EXPECT_EQ(page.save().LoadInt("lowestGlobalTotalScore", -1), c.lowest);
        EXPECT_FALSE(page.Shown("LeaderboardError"));
    }
}

TEST(LeaderboardTest, AnEmptyOrFailedBoardShowsTheErrorAndKeepsTheRowsAndOnlyTheServicesEmptyBoardLeavesRoom) {
    const std::vector<LB_Entry> empty;
    struct Case {
        const char* name;
        HttpResponse answer;
        bool failed;
    };
    const Case cases[] = {
        {"the service's empty board", ServiceAnswer(0, &empty), false},
        {"a wrong access key", ServiceAnswer(-3), true},
        {"a storage failure", ServiceAnswer(-30), true},
        {"an answer that is not JSON", {200, "<html>busy</html>", {}}, true},
        {"code 0 without a board", ServiceAnswer(0), true},
    };
    for (const Case& c : cases) {
        for (const bool boardBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (boardBefore ? ", after a full board" : ", first fetch"));
            LeaderboardPage page;
            page.Open();
            EXPECT_TRUE(page.Shown("LeaderboardError")) << "no board has come yet (the service may be down)";
            if (boardBefore) {
                page.DeliverBoard(Board(12));
                EXPECT_FALSE(page.Shown("LeaderboardError"));
                LB_Controller::instance->ReloadLeaderboard();
            }
            page.AnswerFetches(c.answer);
            EXPECT_TRUE(page.Shown("LeaderboardError"));
            EXPECT_EQ(page.TextOf("RankingName10"), boardBefore ? "P10" : "");
            // A failure says nothing about the board: the total to beat stays as it was (absent
            // on a first fetch, so no win is posted); the service's own empty board has room.
            const int lowest = !c.failed ? 0 : boardBefore ? 990 : -1;
            EXPECT_EQ(page.save().LoadInt("lowestGlobalTotalScore", -1), lowest);
        }
    }
}

TEST(LeaderboardTest, ARenameWhoseBoardCannotBeReadKeepsTheTotalToBeat) {
    LeaderboardPage page(AcceptedAna);
    page.Open();
    page.DeliverBoard(Board(12));
    page.field().SetText("Bob");
    page.Emit(EventName::OKChangeName);
    page.AnswerLast(LB_ChangeUsername::kPath, ServiceAnswer(0));
    EXPECT_EQ(page.board().userName, "Bob");
    EXPECT_EQ(page.save().LoadInt("lowestGlobalTotalScore", -1), 990);
}

TEST(LeaderboardTest, ForbiddenWordsMatchAnywhereInTheNameWithoutSpacesAndInLowerCase) {
    struct Case {
        const char* list;
        const char* name;
        bool forbidden;
    };
    const Case cases[] = {
        {"abc", "abc", true},
        {"abc", "xxAbCxx", true},
        {"abc", "A b  C", true},          // spaces go before the test
        {"abc", "a\tbc", false},          // only the plain space does
        {"abc", "ab", false},
        {"Abc", "Abc", false},            // entries are not lower-cased, names are
        {"zz\nabc", "ABC", true},         // any entry, not only the first
        {"abc\n", "Hello", false},        // the piece after a final line feed is skipped
        {"\nabc\n\nxyz", "Hello", false},  // and so are blank lines
        {"\nabc\n\nxyz", "oXyZ", true},
        {"abc\r\nxyz", "abc", false},     // a carriage return stays part of its word
        {"žaba", "ŽABA", true},           // capitals beyond ASCII fold too
        {"курва", "КУРВА", true},
        {"јебем", "ЈЕБЕМ", true},
        {"", "anything", false},
    };
    for (const Case& c : cases) {
        LeaderboardPage page;
        page.board().badWordsFile = c.list;
        page.board().LoadBadWords();
        EXPECT_EQ(page.board().IsWordProfanity(c.name), c.forbidden) << c.list << " / " << c.name;
    }
}

TEST(LeaderboardTest, TheShippedListIsCleanAndForbidsInsultsButNotOrdinaryNames) {
    std::ifstream in(std::string(VORTEX_DATA_DIR) + "/" + kBadWordsFileName, std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string list = text.str();
    EXPECT_EQ(list.find('\r'), std::string::npos);
    EXPECT_EQ(list.find("\n\n"), std::string::npos);

    LeaderboardPage page;
    page.Open();  // the page's button loads the list
    const std::vector<std::string>& words = page.board().badWords;
    EXPECT_GT(words.size(), 30u);
    for (const std::string& w : words) {
        EXPECT_EQ(LowerCaseName(w), w) << "an entry with capitals never matches: " << w;
        EXPECT_EQ(w.find(' '), std::string::npos) << "an entry with a space never matches: " << w;
    }
    for (const char* insult : {"FuckYou", "s h i t", "HijoDePuta", "ScheiSSe", "Connard42", "ЈЕБЕМ", "Pička"}) {
        EXPECT_TRUE(page.board().IsWordProfanity(insult)) << insult;
    }
    // Substring matching must not catch everyday names and words.
    for (const char* fine : {"User4815", "Ana", "Žofia", "Cassandra", "Computadora", "Computer", "Disputa", "Pedersen",
                             "Hancock", "Dickens", "Monique", "Technique", "Schwarzenegger", "Vergara", "Pickard",
                             "Classic", "Grape", "Nazia", "Jovana", "Đorđe", "Марко"}) {
        EXPECT_FALSE(page.board().IsWordProfanity(fine)) << fine;
    }
}

class LeaderboardNameChangeTest : public ::testing::Test {
protected:
    LeaderboardPage page{AcceptedAna};

    void TypeAndOk(const char* name) {
        page.field().SetText(name);
        page.Emit(EventName::OKChangeName);
        page.Frames(1);
    }
    std::size_t Changes() const { return page.Posts(LB_ChangeUsername::kPath).size(); }
};

TEST_F(LeaderboardNameChangeTest, OkTwiceSendsOneChangeAndBothPressesPlayTheFailureSound) {
    page.Open();
    page.Emit(EventName::ChangeUserNameButton);
    TypeAndOk("Bob");
    TypeAndOk("Bob");
    ASSERT_EQ(Changes(), 1u);
    EXPECT_EQ(page.Posts(LB_ChangeUsername::kPath)[0]->Field("old_name"), "Ana");
    EXPECT_EQ(page.Posts(LB_ChangeUsername::kPath)[0]->Field("new_name"), "Bob");
    EXPECT_EQ(page.events.Count(EventName::CheckingName), 1);
    EXPECT_EQ(page.events.Count(EventName::PickedInvalid), 2);
    EXPECT_EQ(page.TextOf("ChangeNameFeedback"), "Loading...");
    EXPECT_TRUE(page.board().nameChangeInProgress);
}

TEST_F(LeaderboardNameChangeTest, AForbiddenNameIsRefusedBeforeAnythingIsSentWhateverTheOrderOfStarts) {
    // No "LeaderboardButton" reached the page before this OK: the list is loaded all the same.
    page.board().badWordsFile = "abc\n";
    page.Emit(EventName::ChangeUserNameButton);
    TypeAndOk("My ABC");
    EXPECT_EQ(Changes(), 0u);
    EXPECT_EQ(page.events.Names({EventName::Profanity, EventName::PickedInvalid, EventName::CheckingName}),
              (std::vector<std::string>{"Profanity"}));
    EXPECT_FALSE(page.board().nameChangeInProgress);
}

// Its own pages, one per case: the run's one client lives in the first page's engine.
TEST(LeaderboardTest, TheErrorAndFeedbackLinesLieClearOfTheRowsAndTheChangeNameButton) {
    // Boxes on the screen: a text is at most its width limit wide (a longer one in any language
    // wraps), a line about 1.2 of its size tall; the two message lines get room for two lines.
    struct Box {
        float left, right, bottom, top;
        bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    LeaderboardPage p;
    p.Open();
    auto line = [&p](std::string_view name, float width, int lines = 1) {
        const UIText& text = *p.Object(name).GetComponent<UIText>();
        const Vector3 at = p.Object(name).transform().Position();
        const float w = text.maxWidth > 0.0f ? text.maxWidth : width;
        const float h = 1.2f * text.fontSize * static_cast<float>(lines);
        return Box{at.x - w / 2, at.x + w / 2, at.y - h / 2, at.y + h / 2};
    };
    const UIButton& button = *p.Object(EventName::ChangeUserNameButton).GetComponent<UIButton>();
    const Vector3 b = button.transform().Position();
    const float bw = button.width / 2, bh = button.height / 2;
    const Box changeName{b.x - bw, b.x + bw, b.y - bh, b.y + bh};
    const Box error = line("LeaderboardError", 0.0f, 2);
    const Box feedback = line("ChangeNameFeedback", 0.0f, 2);
    EXPECT_FALSE(error.Meets(feedback));
    EXPECT_FALSE(error.Meets(changeName));
    EXPECT_FALSE(feedback.Meets(changeName));
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE(row);
        const std::string r = std::to_string(row);
        const Box rank = line("Rank" + r, 60.0f);
        const Box name = line("RankingName" + r, 0.0f);
        const Box score = line("RankingScore" + r, 160.0f);
        for (const Box& part : {rank, name, score}) {
            EXPECT_FALSE(part.Meets(error));
            EXPECT_FALSE(part.Meets(feedback));
        }
    }
}

TEST(LeaderboardTest, ThePlayersOwnRowIsHighlightedAndTheHighlightFollowsARename) {
    LeaderboardPage p([](SaveFile& save) {
        AcceptedAna(save);
        save.SaveString("userName", "P4");
    });
    p.Open();
    auto highlighted = [&p] {
        std::vector<int> rows;
        for (int row = 1; row <= 10; ++row) {
            if (p.Shown("OwnRowHighlight" + std::to_string(row))) rows.push_back(row);
        }
        return rows;
    };
    EXPECT_EQ(highlighted(), std::vector<int>{}) << "nothing before a board arrives";
    p.DeliverBoard(Board(10));
    EXPECT_EQ(highlighted(), std::vector<int>{4});

    // Renamed to a name on row 2 of the new board; the old name is gone from it.
    p.Emit(EventName::ChangeUserNameButton);
    p.field().SetText("Bob");
    p.Emit(EventName::OKChangeName);
    const std::vector<LB_Entry> renamedBoard{{1, "Cy", 5000}, {2, "Bob", 4000}, {3, "P1", 3000}, {4, "P2", 2000}};
    p.AnswerLast(LB_ChangeUsername::kPath, ServiceAnswer(0, &renamedBoard));
    EXPECT_EQ(highlighted(), std::vector<int>{2});

    // A board the player is not on highlights nothing.
    p.board().OnLeaderboardUpdated(Board(10));
    EXPECT_EQ(highlighted(), std::vector<int>{});
}

TEST(LeaderboardTest, EachAnswerToANameChangeDoesItsOwnThing) {
    struct Case {
        int code;
        bool renamed;
        bool newBoard;
        bool dialogOpen;
        const char* feedback;
    };
    const Case cases[] = {
        {0, true, true, false, ""},
        {-12, true, false, false, ""},  // no row under the old name: renamed here only
        {-13, false, false, true, "Name exists already"},
        {-5, false, false, true, "Loading..."},  // any other code changes nothing more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LeaderboardPage p(AcceptedAna);
        p.Open();
        p.DeliverBoard(Board(3));
        p.Emit(EventName::ChangeUserNameButton);
        p.field().SetText("Bob");
        p.Emit(EventName::OKChangeName);
        const std::vector<LB_Entry> renamedBoard{{1, "Bob", 5000}, {2, "Cy", 4000}};
        p.AnswerLast(LB_ChangeUsername::kPath, ServiceAnswer(c.code, c.code == 0 ? &renamedBoard : nullptr));

        const std::string expectedName = c.renamed ? "Bob" : "Ana";
        EXPECT_EQ(p.board().userName, expectedName);
        EXPECT_EQ(p.save().LoadString("userName"), expectedName);
        EXPECT_EQ(p.TextOf("ThisUserName"), expectedName);
        EXPECT_EQ(p.events.Count(EventName::ChangedUserName), c.renamed ? 1 : 0);
        EXPECT_EQ(p.TextOf("RankingName1"), c.newBoard ? "Bob" : "P1");
        EXPECT_EQ(p.TextOf("RankingName3"), "P3") << "rows the new board does not reach stay";
        EXPECT_EQ(p.save().LoadInt("lowestGlobalTotalScore", -1), 0) << "short boards leave room";
        EXPECT_EQ(p.Shown("ChangeNameDialog"), c.dialogOpen);
        EXPECT_EQ(p.TextOf("ChangeNameFeedback"), c.feedback);
        EXPECT_EQ(p.events.Count(EventName::NameExistsAlready), c.code == -13 ? 1 : 0);

        // The result ends the change in progress: the next OK sends again.
        EXPECT_FALSE(p.board().nameChangeInProgress);
        p.Emit(EventName::OKChangeName);
        EXPECT_EQ(p.Posts(LB_ChangeUsername::kPath).size(), 2u);
    }
}

TEST_F(LeaderboardNameChangeTest, ThePageLeavesTheClientsListsWhenItGoes) {
    EXPECT_EQ(LB_Controller::OnUpdatedScores.Count<&Leaderboard::OnLeaderboardUpdated>(page.board()), 1u);
    EXPECT_EQ(LB_Controller::OnUsernameChangedFinished.Count<&Leaderboard::OnUsernameChaged>(page.board()), 1u);
    const std::size_t boards = LB_Controller::OnUpdatedScores.Count();
    const std::size_t changes = LB_Controller::OnUsernameChangedFinished.Count();
    // A new menu: the old page goes, the client (kept across loads) stays and a new page registers.
    page.engine.scenes.LoadScene(0);
    page.Frames(2);
    EXPECT_EQ(LB_Controller::OnUpdatedScores.Count(), boards);
    EXPECT_EQ(LB_Controller::OnUsernameChangedFinished.Count(), changes);
    page.DeliverBoard(Board(2));
    EXPECT_EQ(page.TextOf("RankingName2"), "P2");
}

}  // namespace
}  // namespace vortex
