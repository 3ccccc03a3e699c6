// A whole level played headless through the real scene: the marker opens the track, the spawner
// rushes the chain in, scripted hits pop it away run by run, and the win runs the victory marker to
// the victory screen.
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vortex {
namespace {

using test::LevelHarness;

int FirstIndexOf(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

TEST(LevelPlayScenario, MarkerSpawnRushHitsPopsWinAndVictoryRun) {
    LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
    BallManager& track = level.Track(1);

    ASSERT_TRUE(level.RunUntil(EventName::TrackMarkerFinished));
    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal));  // the rush at the start
    for (int i = 0; i < 600 && track.ballsToSpawn > 0; ++i) level.Frames(1);
    ASSERT_EQ(track.ballsToSpawn, 0);
    level.Seconds(1.0);

    // Shoot at the front ball from just ahead of it until the track is empty; every shot makes a run.
    int shots = 0;
    while (!track.ballList.empty() && shots < 20) {
        GameObject& front = *track.ballList.front();
        level.Hit(front, 0, front.transform().Position() + Vector3{0.6f, 0.0f, 0.6f});
        ++shots;
        level.Seconds(0.5);
    }
    ASSERT_TRUE(track.ballList.empty()) << shots << " shots";
    ASSERT_TRUE(level.RunUntil(EventName::ShowVictoryScreen, 1, 30.0));

    // The victory panel holds the won level paused.
    EXPECT_EQ(GameManager::instance->gameState, GameState::Paused);
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 1);
    EXPECT_GE(level.events.Count(EventName::ThreeSame), 1);  // one colour: a touching chain pops as one run
    EXPECT_EQ(level.events.Count(EventName::PobedaNaOvomMenadzeru), 1);
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 1);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 0);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 12 + shots);

    const auto names = level.events.Names();
    const int started = FirstIndexOf(names, EventName::GameStarted);
    const int opened = FirstIndexOf(names, EventName::TrackMarkerFinished);
    const int popped = FirstIndexOf(names, EventName::ThreeSame);
    const int exhausted = FirstIndexOf(names, EventName::PobedaNaOvomMenadzeru);
    const int won = FirstIndexOf(names, EventName::LevelWon);
    const int markerBack = FirstIndexOf(names, EventName::VictoryMarkerFinished);
    const int shown = FirstIndexOf(names, EventName::ShowVictoryScreen);
    EXPECT_LT(started, opened);
    EXPECT_LT(opened, popped);
    EXPECT_LT(popped, exhausted);
    EXPECT_LT(exhausted, won);
    EXPECT_LT(won, markerBack);
    EXPECT_LT(markerBack, shown);
    // The chain never reached the end, so flags stand on the stretch beyond its last ball.
    EXPECT_GT(level.events.Count(EventName::WonPointLocation), 0);

    // The victory card counts the win's bonuses onto its score, then shows the final score and the
    // stars that score earned (the rating the save file keeps).
    const UIText& cardScore = *level.scene().FindIncludingInactive("PauseScoreText")->GetComponent<UIText>();
    const int finalScore = ScoreManager::instance->currentScore;
    EXPECT_LT(std::stoi(cardScore.Text()), finalScore);
    level.Seconds(6.0);
    EXPECT_EQ(cardScore.Text(), std::to_string(finalScore));
    int lit = 0;
    for (const char* star : {"VictoryStar1", "VictoryStar2", "VictoryStar3"}) {
        lit += level.scene().FindIncludingInactive(star)->GetComponent<UIImage>()->picture == "StarFull" ? 1 : 0;
    }
    EXPECT_EQ(lit, level.engine.Save().LoadInt("starRating12", 0));
    EXPECT_GE(lit, 1);
}

TEST(LevelPlayScenario, BallsReachingTheHoleUseUpTheHealthAndLoseTheLevel) {
    std::string json = LevelHarness::ReadFixture("scenario/one_colour.json");
    json.insert(json.rfind('}'), ", \"PlayerHealth\": { \"maxHealth\": 2 }");
    LevelHarness level(json);
    ASSERT_TRUE(level.RunUntil(EventName::LevelLost, 1, 120.0));
    EXPECT_EQ(level.events.Count(EventName::KrajStaze), 2);
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 0);
    // The rewind offer holds the lost level paused.
    EXPECT_EQ(GameManager::instance->gameState, GameState::Paused);
    EXPECT_FLOAT_EQ(level.engine.time.TimeScale(), 0.0f);
    // Lost is a standstill: nothing more reaches the hole.
    level.Seconds(5.0);
    EXPECT_EQ(level.events.Count(EventName::KrajStaze), 2);
}

}  // namespace
}  // namespace vortex
