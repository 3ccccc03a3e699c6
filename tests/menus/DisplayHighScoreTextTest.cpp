// The victory screen's news lines: the level's best score against the final score, and the
// leaderboard line that comes 0.3 real seconds after the total was posted, also on a paused panel.
#include "menus/PanelTestSupport.h"

#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortex {
namespace {

using test::PanelLevel;

void AnnounceFinalScore(PanelLevel& p, int score) {
    p.engine().events.SetValue(EventName::SetCurrentScore, score);
    p.Emit(EventName::SetCurrentScore);
}

TEST(DisplayHighScoreText, TheFirstFinalScoreIsComparedWithTheLevelsStoredBest) {
    const struct {
        std::optional<int> storedBest;
        int score;
        const char* expectedTerm;
        const char* expectedNumber;
    } cases[] = {
        {std::nullopt, 0, "newHighScore", ""},  // a first finished attempt always beats "no best"
        {100, 99, "previusScore", "100"},
        {100, 100, "newHighScore", ""},
        {100, 101, "newHighScore", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        PanelLevel p;
        EXPECT_FALSE(p.Shown("HighScoreText"));
        // The fixture is build index 12; another level's best must not count.
        p.engine().Save().SaveInt("highScore120", 100000);
        if (c.storedBest) p.engine().Save().SaveInt("highScore12", *c.storedBest);

        AnnounceFinalScore(p, c.score);
        EXPECT_TRUE(p.Object("HighScoreText").ActiveSelf());
        const std::string expected = p.Term(c.expectedTerm) + c.expectedNumber;
        EXPECT_EQ(p.TextOf("HighScoreText"), expected);

        // The second announcement comes after the new best was stored; the line stays as it was.
        p.engine().Save().SaveInt("highScore12", c.score + 1000);
        AnnounceFinalScore(p, c.score);
        EXPECT_EQ(p.TextOf("HighScoreText"), expected);
    }
}

TEST(DisplayHighScoreText, AWinBelowTheBestShowsTheBestOnTheVictoryScreen) {
    PanelLevel p;
    p.engine().Save().SaveInt("highScore12", 99999);
    p.engine().events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {1, 0.0f});
    p.Emit(EventName::PobedaNaOvomMenadzeru);
    p.engine().events.SetDataGroup(EventName::VictoryMarkerFinished, {1});
    p.Emit(EventName::VictoryMarkerFinished);
    EXPECT_TRUE(p.Shown("HighScoreText"));
    EXPECT_EQ(p.TextOf("HighScoreText"), p.Term("previusScore") + "99999");
}

TEST(DisplayHighScoreText, TheLeaderboardLineComesAfterAThirdOfARealSecondOnThePausedVictoryScreen) {
    PanelLevel p;
    p.Emit(EventName::ShowVictoryScreen);
    ASSERT_EQ(p.engine().time.TimeScale(), 0.0f);
    EXPECT_FALSE(p.Shown("LeaderboardLine"));

    p.Emit(EventName::NewGlobalScore);
    p.level.Seconds(0.25);
    EXPECT_FALSE(p.Shown("LeaderboardLine"));
    EXPECT_EQ(p.level.events.Count(EventName::ReachedLeaderboard), 0);

    p.level.Seconds(0.1);
    EXPECT_TRUE(p.Shown("LeaderboardLine"));
    EXPECT_EQ(p.TextOf("LeaderboardText"), p.Term("reachedLeaderboard"));
    EXPECT_EQ(p.level.events.Count(EventName::ReachedLeaderboard), 1);

    // It slides into its place under the high-score line in two real seconds.
    EXPECT_NE(p.Object("LeaderboardLine").transform().LocalPosition(), (Vector3{0.0f, -30.0f, 0.0f}));
    p.level.Seconds(2.0);
    EXPECT_EQ(p.Object("LeaderboardLine").transform().LocalPosition(), (Vector3{0.0f, -30.0f, 0.0f}));
}

}  // namespace
}  // namespace vortex
