// The score of a real level scene, driven through the events the chain and the victory run emit:
// popped balls and the combo, the star events, the win's bonuses, and what a win saves (best score,
// star rating, the total over all levels, the leaderboard post) across replays in one save file.
#include "support/LevelHarness.h"
#include "support/RecordingHttpClient.h"

#include "chain/PathVictory.h"
#include "leaderboard/LB_StoreScore.h"
#include "level/GameManager.h"
#include "level/PlayerHealth.h"
#include "level/TimeKeeper.h"
#include "platform/pool/ObjectPool.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"
#include "scoring/SpawnPop.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

// Points every win of the fixture earns on top of the pops when played in par time at full health:
// ten victory flags of 20 and two health points of 50.
constexpr int kFlagPoints = 200;
constexpr int kFullHealthPoints = 100;

class ScoreManagerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("scoring/score.json")};
    /// Sees the leaderboard client's posts; the client, made once, outlives every reload here.
    test::RecordingHttpClient& http = test::RecordingHttpClient::InstallOn(level.engine);

    ScoreManager& Score() { return *ScoreManager::instance; }
    SaveFile& Save() { return level.engine.Save(); }
    UIText& Text(std::string_view name) {
        return test::Require<UIText>(*level.scene().FindIncludingInactive(name));
    }
    ObjectPool& PopTexts() { return *level.engine.pools.Find("gameScorePop"); }

    /// Loads the fixture again as that build index, in the same engine and save file, and runs the
    /// first frame (the star thresholds are computed in it).
    void Load(int buildIndex) {
        std::string error;
        ASSERT_TRUE(level.engine.scenes.LoadNow(buildIndex, &error)) << error;
        level.scene().RunStarts();
        ball_ = nullptr;
        level.Frames(1);
    }

    /// A fresh install: an empty save file, then the level loaded as build index 1.
    void FreshInstall() {
        level.engine.SetSaveFile(std::make_unique<MemorySaveFile>());
        Load(1);
    }

    /// What the remover emits for a popped ball: a chain ball, or a shot ball that completed the run.
    void Pop(bool chainBall = true) {
        if (!ball_) ball_ = &level.PlaceBall(1, test::kRed, popDistance);
        EventBus& events = level.engine.events;
        events.SetDataGroup(EventName::SpawnPopParticles,
                            {ball_->transform().Position(),
                             static_cast<Component*>(ball_->GetComponent<BallMovement>()), chainBall});
        events.Emit(EventName::SpawnPopParticles);
    }
    void Pops(int count) {
        for (int i = 0; i < count; ++i) Pop();
    }
    void ChainStep(int n) {
        level.engine.events.SetValue(EventName::ChainTriggered, n);
        level.engine.events.Emit(EventName::ChainTriggered);
    }
    /// No victory flags: the chain came all the way to the hole before it was cleared.
    void NoFlags() {
        test::Require<PathVictory>(*level.scene().FindIncludingInactive("Marker1")).savedLastBallDistanceTravelled = 1e6f;
    }
    /// Wins the level after that many seconds on the clock (par time by default) and returns the
    /// final score.
    int Win(int secondsPlayed = -1) {
        TimeKeeper::instance->timeSpentOnLevelInSeconds =
            secondsPlayed < 0 ? Score().expectedSecondsToCompleteThisLevel : secondsPlayed;
        GameManager::instance->UpdateGameState(GameState::Victory);
        return Score().currentScore;
    }
    /// Loads the level, pops chain balls and wins it at par time and full health with its flags.
    int PlayAndWin(int buildIndex, int pops) {
        Load(buildIndex);
        Pops(pops);
        return Win();
    }
    void AcceptLeaderboard(int lowestGlobalTotal) {
        Save().SaveBool("LeaderboardAccepted", true);
        Save().SaveInt("lowestGlobalTotalScore", lowestGlobalTotal);
        Save().SaveString("userName", "User42");
    }
    struct PostedScore {
        float score;
        std::string username;
    };
    /// The scores posted to the leaderboard since the last call, oldest first.
    std::vector<PostedScore> TakePostedScores() {
        std::vector<PostedScore> scores;
        for (const auto* post : http.PostsTo(LB_StoreScore::kPath)) {
            scores.push_back({std::stof(post->Field("score")), post->Field("username")});
        }
        http.posts.clear();
        return scores;
    }

    /// Where on track 1 the popped balls of the next scene stand.
    float popDistance = 5.0f;

private:
    GameObject* ball_ = nullptr;
};

TEST_F(ScoreManagerTest, AChainBallPopScoresTenWithAFloatingTextAndAShotBallPopScoresNothing) {
    level.Frames(1);
    Pop();
    EXPECT_EQ(Score().currentScore, 10);
    EXPECT_EQ(Text("ScoreText").Text(), "10");
    ASSERT_EQ(PopTexts().CountSpawned(), 1);

    Pop(/*chainBall=*/false);
    EXPECT_EQ(Score().currentScore, 10);
    EXPECT_EQ(Text("ScoreText").Text(), "10");
    EXPECT_EQ(PopTexts().CountSpawned(), 1);

    level.engine.events.Emit(EventName::ScoreDisplayOnPauseMenuCanvasActivated);
    EXPECT_EQ(Text("PauseScoreText").Text(), "10");
}

TEST_F(ScoreManagerTest, TheFloatingTextDriftsInGameTimeAndGoesAfterTwoRealSecondsEvenWhilePaused) {
    level.Frames(1);
    Pop();
    GameObject* text = nullptr;
    for (const auto& object : level.scene().Objects()) {
        if (object->GetComponent<UIText>() && object->Pool() == &PopTexts() && object->ActiveSelf()) text = object.get();
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<UIText>()->Text(), "10");
    const Vector2 screen = level.engine.camera.WorldToScreen(level.PointOnTrack(1, 5.0f));
    EXPECT_EQ(text->transform().Position(), (Vector3{screen.x, screen.y, 0.0f}));

    level.Frames(30);
    const float drift = 9.0f * 30.0f * LevelHarness::kStep;
    EXPECT_NEAR(text->transform().Position().x, screen.x + drift, 1e-3f);
    EXPECT_NEAR(text->transform().Position().y, screen.y + drift, 1e-3f);

    GameManager::instance->UpdateGameState(GameState::Paused);
    const Vector3 frozenAt = text->transform().Position();
    level.Frames(80);  // 1.83 real seconds shown in all
    EXPECT_EQ(text->transform().Position(), frozenAt);
    EXPECT_EQ(PopTexts().CountSpawned(), 1);
    level.Frames(12);
    EXPECT_EQ(PopTexts().CountSpawned(), 0);
}

TEST_F(ScoreManagerTest, ChainStepsRaiseTheMultiplierAndTheFirstStepsResetEndsTheCombo) {
    level.Frames(1);
    ChainStep(2);
    level.Seconds(1.0);
    ChainStep(3);
    EXPECT_FLOAT_EQ(Score().comboMultiplier, 1.5f);
    Pop();
    EXPECT_EQ(Score().currentScore, 15);

    level.Seconds(0.95);  // 1.95 s after step 2
    EXPECT_FLOAT_EQ(Score().comboMultiplier, 1.5f);
    level.Seconds(0.1);  // past 2 s after step 2, though step 3 came later
    EXPECT_FLOAT_EQ(Score().comboMultiplier, 1.0f);
    Pop();
    EXPECT_EQ(Score().currentScore, 25);

    level.Seconds(1.5);  // step 3's own reset finds the multiplier at 1 already
    EXPECT_FLOAT_EQ(Score().comboMultiplier, 1.0f);
}

TEST_F(ScoreManagerTest, StarThresholdsComeOneFrameAfterStartFromTheLevelsOwnSettingOnly) {
    EXPECT_EQ(Score().calculatedScoreForThreeStar, 0);
    level.Frames(1);
    EXPECT_TRUE(Score().levelStarsSet);
    EXPECT_EQ(Score().calculatedScoreForOneStar, 206);
    EXPECT_EQ(Score().calculatedScoreForTwoStar, 303);
    EXPECT_EQ(Score().calculatedScoreForThreeStar, 400);

    // The same scene built as level 2: its setting is named "1", so the computed thresholds apply.
    Load(2);
    EXPECT_FALSE(Score().levelStarsSet);
    EXPECT_EQ(Score().calculatedScoreForOneStar, GameManager::instance->ScoreForOneStar(false));
    EXPECT_EQ(Score().calculatedScoreForTwoStar, GameManager::instance->ScoreForTwoStar(false));
    EXPECT_EQ(Score().calculatedScoreForThreeStar, GameManager::instance->ScoreForThreeStar(false));
}

TEST_F(ScoreManagerTest, OneIncreasePastAllThreeThresholdsEmitsEveryStarOnceInOrder) {
    level.Frames(1);
    NoFlags();
    PlayerHealth::instance->currentHealth = 0;
    Win(/*secondsPlayed=*/30);  // 90 s under par: one increase of 450 from 0
    EXPECT_EQ(Score().currentScore, 450);
    EXPECT_EQ(level.events.Names({EventName::FirstStar, EventName::SecondStar, EventName::ThirdStar}),
              (std::vector<std::string>{"FirstStar", "SecondStar", "ThirdStar"}));
}

TEST_F(ScoreManagerTest, TheWinAddsFlagsTimeAndHealthBonusesIntoTheSavedBestScore) {
    struct Case {
        int secondsPlayed;
        int health;
        int bonus;
    };
    // Par time is 120 s.
    const Case cases[] = {
        {120, 2, 100},      // exactly par: no time bonus; two health points: 100
        {119, 2, 5 + 100},  // one second faster
        {150, 2, 100},      // slower than par: nothing taken away
        {100, 1, 100 + 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seconds " + std::to_string(c.secondsPlayed) + ", health " + std::to_string(c.health));
        FreshInstall();
        level.events.Clear();
        PlayerHealth::instance->currentHealth = c.health;
        TimeKeeper::instance->timeSpentOnLevelInSeconds = c.secondsPlayed;
        GameManager::instance->UpdateGameState(GameState::Victory);
        // The victory flags are paid before the level-end saving, so they are in the saved best.
        const int expected = kFlagPoints + c.bonus;
        EXPECT_EQ(ScoreManager::instance->currentScore, expected);
        EXPECT_EQ(Save().LoadInt("highScore1", -1), expected);
        const auto scores = level.events.Of(EventName::SetCurrentScore);
        ASSERT_EQ(scores.size(), 2u);
        for (const auto* e : scores) EXPECT_EQ(std::get<int>(e->payload.Value()), expected);
    }
}

TEST_F(ScoreManagerTest, TheTotalIsTheSumOfEachLevelsBestScoreOverReplays) {
    AcceptLeaderboard(950);
    struct Step {
        int level;
        int pops;
        int best;   // "highScore" + level afterwards
        int total;  // "totalScore" afterwards
    };
    const int bonus = kFlagPoints + kFullHealthPoints;
    std::vector<float> posted;
    const Step steps[] = {
        {1, 60, 900, 900},     // a fresh install: the first win is the total, not twice it
        {1, 70, 1000, 1000},   // a better replay raises the total by exactly the improvement
        {1, 50, 1000, 1000},   // a worse replay changes neither; only the last location moves
        {2, 20, 500, 1500},    // a second level adds its best
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("level " + std::to_string(s.level) + ", " + std::to_string(s.pops) + " pops");
        popDistance = static_cast<float>(s.pops) / 4.0f;  // somewhere else on every win
        EXPECT_EQ(PlayAndWin(s.level, s.pops), s.pops * 10 + bonus);
        EXPECT_EQ(Save().LoadInt("highScore" + std::to_string(s.level), -1), s.best);
        EXPECT_EQ(Save().LoadInt("totalScore", -1), s.total);
        EXPECT_EQ(Save().LoadVector3("lastLocation"), level.PointOnTrack(1, popDistance));
        for (const PostedScore& post : TakePostedScores()) posted.push_back(post.score);
    }
    // Every win posts the stored total (not the level's score) while it beats the board's lowest.
    EXPECT_EQ(posted, (std::vector<float>{1000.0f, 1000.0f, 1500.0f}));
    EXPECT_EQ(level.events.Count(EventName::NewGlobalScore), 3);
}

TEST_F(ScoreManagerTest, TheStarRatingIsOnlyOverwrittenByABetterOne) {
    struct Step {
        int pops;
        int stored;
    };
    // Thresholds 206 / 303 / 400; no flags, full health (100).
    const Step steps[] = {
        {15, 1},  // 250: below two stars, rated 1 even above the one-star score
        {35, 3},  // 450
        {25, 3},  // 350 would be 2: the stored 3 stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.pops) + " pops");
        Load(1);
        NoFlags();
        Pops(s.pops);
        Win();
        EXPECT_EQ(Save().LoadInt("starRating1", -1), s.stored);
    }
}

TEST_F(ScoreManagerTest, TheTotalIsPostedOnlyWithConsentWhenItBeatsTheBoardsLowest) {
    struct Case {
        const char* name;
        int accepted;  // -1 absent, 0 false, 1 true
        int lowest;    // relative to the total; kAbsent when not saved
        bool posted;
    };
    constexpr int kAbsent = 1 << 30;
    const Case cases[] = {
        {"no consent key", -1, -1, false},  {"consent refused", 0, -1, false},
        {"no board seen yet", 1, kAbsent, false}, {"beats the lowest", 1, -1, true},
        {"equals the lowest", 1, 0, false}, {"below the lowest", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall();
        level.events.Clear();
        TakePostedScores();
        const int total = kFlagPoints + kFullHealthPoints;
        SaveFile& save = Save();
        save.SaveString("userName", "User42");
        if (c.accepted >= 0) save.SaveBool("LeaderboardAccepted", c.accepted == 1);
        if (c.lowest != kAbsent) save.SaveInt("lowestGlobalTotalScore", total + c.lowest);
        TimeKeeper::instance->timeSpentOnLevelInSeconds = ScoreManager::instance->expectedSecondsToCompleteThisLevel;
        GameManager::instance->UpdateGameState(GameState::Victory);
        ASSERT_EQ(save.LoadInt("totalScore"), total);

        const std::vector<PostedScore> posts = TakePostedScores();
        ASSERT_EQ(posts.size(), c.posted ? 1u : 0u);
        EXPECT_EQ(level.events.Count(EventName::NewGlobalScore), c.posted ? 1 : 0);
        if (c.posted) {
            EXPECT_EQ(posts[0].score, static_cast<float>(total));
            EXPECT_EQ(posts[0].username, "User42");
        }
    }
}

TEST_F(ScoreManagerTest, ALostLevelSavesNothing) {
    level.Frames(1);
    Pops(5);
    GameManager::instance->UpdateGameState(GameState::Lost);
    level.Frames(2);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 1);
    for (const char* key : {"highScore1", "starRating1", "totalScore", "lastLocation"}) EXPECT_FALSE(Save().HasKey(key)) << key;
}

}  // namespace
}  // namespace vortex
