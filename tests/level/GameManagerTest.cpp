/*
 * Drives the rules for winning and losing by emitting track reports and by calling UpdateGameState
 * directly, then reads the state, the recorded events, the save and the time scale. A win needs a
 * report from each track; the victory screen then waits for the marker reports that follow. A loss
 * is announced a frame late, which leaves room for a win in the same frame to replace it. The
 * harness must be built before GameManager::instance is read, since the level it loads brings the
 * manager.
 */
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

// The payload is stored before the emit, because Emit itself carries no data.
// PobedaNaOvomMenadzeru takes a second, float value; the other event takes the track number alone.
void ReportTrack(Engine& engine, std::string_view event, int track) {
    if (event == EventName::PobedaNaOvomMenadzeru) {
        engine.events.SetDataGroup(event, {track, 0.0f});
    } else {
        engine.events.SetDataGroup(event, {track});
    }
    engine.events.Emit(event);
}

TEST(GameManager, OneTrackWinsOnItsFirstReportAndShowsVictoryOnItsMarker) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    GameManager& game = *GameManager::instance;
    EXPECT_EQ(game.gameState, GameState::Running);
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 1);
    EXPECT_EQ(game.gameState, GameState::Victory);
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 1);
    // The fixture's build index, saved on the win itself, before the marker has finished.
    EXPECT_EQ(level.engine.Save().LoadInt("savedLevel"), 13);
    EXPECT_TRUE(level.scene().FindIncludingInactive("Marker1")->ActiveSelf());
    ReportTrack(level.engine, EventName::VictoryMarkerFinished, 1);
    EXPECT_EQ(level.events.Count(EventName::ShowVictoryScreen), 1);
}

TEST(GameManager, TwoTracksCountOncePerPassAndTheTableResetsAfterTheWin) {
    LevelHarness level(LevelHarness::ReadFixture("chain/two_tracks.json"));
    GameManager& game = *GameManager::instance;
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 1);
    // A repeat from track 1 must not stand in for track 2: after two reports just one track is
    // finished and the level runs on.
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 1);
    EXPECT_EQ(game.gameState, GameState::Running);
    EXPECT_TRUE(game.IsManagerFinished(&level.Track(1)));
    EXPECT_FALSE(game.IsManagerFinished(&level.Track(2)));
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 2);
    EXPECT_EQ(game.gameState, GameState::Victory);
    // Both tracks had finished for the win, but markers are counted from an empty table. Track 2
    // alone therefore shows no victory screen, and track 1 completes the pair.
    ReportTrack(level.engine, EventName::VictoryMarkerFinished, 2);
    EXPECT_EQ(level.events.Count(EventName::ShowVictoryScreen), 0);
    ReportTrack(level.engine, EventName::VictoryMarkerFinished, 1);
    EXPECT_EQ(level.events.Count(EventName::ShowVictoryScreen), 1);
}

TEST(GameManager, SavedLevelOnlyRises) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));  // build index 13
    // Higher than the fixture's 13, so a win that simply wrote its own index would show as a drop
    // from 20.
    level.engine.Save().SaveInt("savedLevel", 20);
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 1);
    EXPECT_EQ(level.engine.Save().LoadInt("savedLevel"), 20);
}

TEST(GameManager, LossAloneEndsTheLevelOneFrameLater) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    GameManager::instance->UpdateGameState(GameState::Lost);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 0);
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 1);
    EXPECT_FLOAT_EQ(level.engine.time.TimeScale(), 0.0f);
    EXPECT_TRUE(level.engine.routines.IsPaused());
}

TEST(GameManager, WinInTheFrameOfALossBeatsIt) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    GameManager::instance->UpdateGameState(GameState::Lost);
    ReportTrack(level.engine, EventName::PobedaNaOvomMenadzeru, 1);
    // Enough frames for the delayed LevelLost to come out if the win had not cancelled it.
    level.Frames(3);
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 1);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 0);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Victory);
}

TEST(GameManager, StateChangesSetTheTimeScale) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    GameManager& game = *GameManager::instance;
    game.UpdateGameState(GameState::Paused);
    EXPECT_FLOAT_EQ(level.engine.time.TimeScale(), 0.0f);
    EXPECT_EQ(level.events.Count(EventName::GamePaused), 1);
    game.UpdateGameState(GameState::Running);
    EXPECT_FLOAT_EQ(level.engine.time.TimeScale(), 1.0f);
    EXPECT_FALSE(level.engine.routines.IsPaused());
    // Neither the 0 of Paused nor the 1 of Running, so reading 0.5 again afterwards shows that
    // Victory leaves the time scale alone.
    level.engine.time.SetTimeScale(0.5f);
    game.UpdateGameState(GameState::Victory);
    EXPECT_FLOAT_EQ(level.engine.time.TimeScale(), 0.5f);
    game.UpdateGameState(7);
    level.ExpectLog("newState");
    EXPECT_TRUE(level.engine.log.Contains("newState"));
}

TEST(GameManager, LevelsFromSeventeenWaitForThePreGameOffer) {
    std::string json = LevelHarness::ReadFixture("chain/straight.json");
    // 11 is the length of the text searched for, so the whole pair is swapped. The fixture must
    // contain it exactly, since replace throws when find returns npos.
    json.replace(json.find("\"level\": 13"), 11, "\"level\": 17");
    LevelHarness level(json);
    EXPECT_EQ(GameManager::instance->gameState, GameState::MainMenu);
    EXPECT_EQ(level.events.Count(EventName::GameStarted), 0);
}

TEST(GameManager, StarThresholdsUseTruncatingIntegerArithmetic) {
    struct Case {
        int balls, one, two, three;
    };
    // In these rows three stars cost 90 plus 10 a ball, and two stars lie midway between one and
    // three: for 31 balls, 400 and (206 + 400) / 2 = 303. The one-star value drops its fraction:
    // 100 balls give 666, yet 1 ball gives 6 and not 7.
    for (const Case& c : {Case{0, 0, 45, 90}, Case{1, 6, 53, 100}, Case{31, 206, 303, 400}, Case{100, 666, 878, 1090}}) {
        EXPECT_EQ(GameManager::OneStarThreshold(c.balls), c.one) << c.balls;
        EXPECT_EQ(GameManager::TwoStarThreshold(c.balls), c.two) << c.balls;
        EXPECT_EQ(GameManager::ThreeStarThreshold(c.balls), c.three) << c.balls;
    }
}

}  // namespace
}  // namespace vortex
