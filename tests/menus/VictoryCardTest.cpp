// The victory card's tally and the world-complete card: the stars the score earned, the bonuses
// counted up onto the shown score on real time, and the card that closes a world after its last level.
#include "menus/PanelTestSupport.h"

#include "menus/VictoryTally.h"
#include "menus/WorldCompleteCard.h"
#include "platform/ui/UIImage.h"
#include "scoring/ScoreManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace vortex {
namespace {

using test::PanelLevel;

int LitStars(PanelLevel& p) {
    int lit = 0;
    for (const char* name : {"VictoryStar1", "VictoryStar2", "VictoryStar3"}) {
        lit += test::Require<UIImage>(p.Object(name)).picture == "StarFull" ? 1 : 0;
    }
    return lit;
}

std::string WithLevel(int level) {
    const std::string json = test::LevelHarness::ReadFixture("panels/panel.json");
    return std::regex_replace(json, std::regex(R"("level": 12)"), "\"level\": " + std::to_string(level));
}

TEST(VictoryCard, ShowsTheStarsTheScoreEarnedAndCountsTheBonusesUpToTheFinalScore) {
    // The play earns 300 and the win's bonuses at least 50 more (one health left), so thresholds
    // above 300 are crossed during the count.
    struct Case {
        int twoStars, threeStars;
        int stars;
    };
    for (const Case c : {Case{10000, 20000, 1}, Case{310, 10000, 2}, Case{310, 340, 3}}) {
        SCOPED_TRACE(c.stars);
        PanelLevel p;
        ScoreManager& score = *ScoreManager::instance;
        score.currentScore = 300;
        score.calculatedScoreForTwoStar = c.twoStars;
        score.calculatedScoreForThreeStar = c.threeStars;
        p.Win();
        const int finalScore = score.currentScore;
        ASSERT_GE(score.healthBonus, 50);
        ASSERT_EQ(finalScore, 300 + score.timeBonus + score.healthBonus + score.flagBonus);

        EXPECT_TRUE(p.Shown("VictoryStars"));
        EXPECT_EQ(p.TextOf("PauseScoreText"), "300");
        EXPECT_EQ(LitStars(p), 1);
        // The count runs on real time while the game stays paused, never backwards, through
        // values between, and the bonus line names what is being counted.
        int last = 300, between = 0;
        bool namedHealth = false;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            p.level.Frames(1);
            const int shown = std::stoi(p.TextOf("PauseScoreText"));
            EXPECT_GE(shown, last);
            if (shown > 300 && shown < finalScore) ++between;
            namedHealth |= p.TextOf("VictoryBonusLine").starts_with(p.Term("healthBonus") + " +");
            last = shown;
        }
        EXPECT_EQ(p.State(), GameState::Paused);
        EXPECT_GT(between, 10);
        EXPECT_TRUE(namedHealth);
        EXPECT_EQ(last, finalScore);
        EXPECT_EQ(LitStars(p), c.stars);
        // The card shows what the save file keeps.
        EXPECT_EQ(p.engine().Save().LoadInt("starRating12", 0), c.stars);
    }
}

TEST(VictoryCard, AWorldsLastLevelShowsTheWorldCompleteCardAfterTheCount) {
    for (const int level : {19, 20}) {
        SCOPED_TRACE(level);
        PanelLevel p(WithLevel(level));
        p.Emit(EventName::PreGameAdXButton);  // levels from 16 on open with the booster offer
        // Earlier levels of the world already won.
        for (int earlier = 1; earlier < level; ++earlier) {
            p.engine().Save().SaveInt("starRating" + std::to_string(earlier), earlier % 3 + 1);
        }
        p.Win();
        p.level.Frames(30);
        ASSERT_TRUE(p.Shown("VictoryStars"));
        GameObject* card = p.scene().FindIncludingInactive("WorldCompleteCard");
        if (level == 19) {
            EXPECT_EQ(card, nullptr);
            continue;
        }
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->ActiveSelf());  // not over the count
        p.level.Seconds(5.0);
        ASSERT_TRUE(card->ActiveSelf());

        int worldStars = p.engine().Save().LoadInt("starRating20", 0);
        for (int earlier = 1; earlier < 20; ++earlier) worldStars += earlier % 3 + 1;
        EXPECT_EQ(p.TextOf("WorldStarsText"), std::to_string(worldStars) + " / 60");
        EXPECT_EQ(p.TextOf("WorldTotalText"), std::to_string(p.engine().Save().LoadInt("totalScore", -1)));
        EXPECT_EQ(p.TextOf("WorldCompleteName"), p.Term("world1"));

        // Continue puts it away and leaves the victory card with its buttons.
        p.Press("WorldCompleteContinue");
        EXPECT_FALSE(card->ActiveSelf());
        EXPECT_TRUE(p.Shown("LevelWonButton"));
        p.Press("MainMenuButton");
        EXPECT_EQ(p.level.events.Count(EventName::MainMenuButton), 1);
    }
}

TEST(VictoryCard, OnlyTheLastLevelOfEachWorldEndsIt) {
    for (const auto& [level, world] : {std::pair{1, 0}, {19, 0}, {20, 1}, {21, 0}, {40, 2}, {60, 3}, {80, 4}, {100, 0}}) {
        EXPECT_EQ(WorldCompleteCard::WorldEndedBy(level), world) << level;
    }
}

}  // namespace
}  // namespace vortex
