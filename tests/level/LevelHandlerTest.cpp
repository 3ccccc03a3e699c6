/*
 * Checks that restart, menu, next and picked-level requests end on the right build index, and that
 * a restart carries nothing of the old run into the new one. Requests arrive as events or through
 * LoadSpecificLevel. They only queue a load, which happens at the end of the frame, so the tests
 * run a frame before they read the active index. SetSceneExists decides which indices have a
 * scene, and that is how the refused and fallback cases are made.
 */
#include "support/LevelHarness.h"

#include "level/LevelHandler.h"
#include "level/PlayerHealth.h"
#include "level/TimeKeeper.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::LevelHarness;

// The build index that flow.json is loaded under and that a restart must come back to.
constexpr int kFixtureLevel = 14;

// Stores the ball and track number 1 under their keys, then emits KrajStaze, which reads as a ball
// reaching the end of that track. It costs the player one health point: 3 becomes 2 in the restart
// test.
void BallIntoHole(LevelHarness& level) {
    GameObject& ball = level.PlaceBall(1, 0, 39.5f);
    level.engine.events.SetIndexedDataGroup(EventName::KrajStaze, {{"objectOnEndPath", &ball}, {"brojStaze", 1}});
    level.engine.events.Emit(EventName::KrajStaze);
}

TEST(LevelHandler, RestartClearsAtOnceAndReloadsTheSameLevelAfresh) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    // Taken while the level is fresh and compared with the reloaded level at the end: a listener
    // left behind or registered twice would raise the count.
    const std::size_t krajStazeListeners = level.engine.events.SubscriberCount(EventName::KrajStaze);
    level.Seconds(5.0);
    BallIntoHole(level);
    level.engine.events.Emit(EventName::FreezePlayer);  // its thaw is pending when the level restarts
    ASSERT_EQ(PlayerHealth::instance->currentHealth, 2);

    level.engine.events.Emit(EventName::RestartLevel);
    // Cleared before the load, which waits for the end of the frame.
    // Only the persistent ones (the leaderboard client's requests) outlive the clear.
    EXPECT_EQ(level.engine.routines.Count(RoutineGroup::Game) + level.engine.routines.Count(RoutineGroup::Own), 0u);
    EXPECT_EQ(level.engine.events.SubscriberCount(EventName::KrajStaze), 0u);
    EXPECT_EQ(level.engine.events.FindPayload(EventName::KrajStaze), nullptr);
    EXPECT_TRUE(level.engine.scenes.HasPendingLoad());
    // The time played reaches the save with the load, not with the clear: still 0 here, and 5 /
    // 3600 hours once the frame has run.
    EXPECT_EQ(level.engine.Save().LoadFloat("hoursInGame"), 0.0f);

    level.Frames(1);
    EXPECT_EQ(level.engine.scenes.ActiveBuildIndex(), kFixtureLevel);
    EXPECT_FLOAT_EQ(level.engine.Save().LoadFloat("hoursInGame"), 5.0f / 3600.0f);
    EXPECT_EQ(PlayerHealth::instance->currentHealth, 3);
    EXPECT_EQ(TimeKeeper::instance->ReturnTimeSpentOnLevelInSeconds(), 0);
    level.events.Clear();
    // Longer than the 2.5 seconds a freeze lasts, so a thaw that survived the restart would show
    // up in this time.
    level.Seconds(4.5);
    EXPECT_EQ(level.events.Count(EventName::UnfreezePlayer), 0);
    EXPECT_EQ(level.events.Count(EventName::GameStarted), 1);  // the new scene's own start
    EXPECT_EQ(level.engine.events.SubscriberCount(EventName::KrajStaze), krajStazeListeners);
    // Whole seconds, counted from the reload: 4.5 reads as 4, and the 5 seconds before the restart
    // are not in it.
    EXPECT_EQ(TimeKeeper::instance->ReturnTimeSpentOnLevelInSeconds(), 4);
}

struct LoadCase {
    const char* name;
    std::string_view event;
    int from;
    int missing;  // a build index without a scene, -1 for none
    int expected;
};

class LevelHandlerLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LevelHandlerLoads, EventLoadsTheScene) {
    const LoadCase& c = GetParam();
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    const int missing = c.missing;
    // Indices above 80 have no scene, so next from 80 asks for 81 and falls back to the menu at 0.
    // The missing index makes a gap inside the range: with 8 missing, next from 7 also ends at 0.
    level.engine.scenes.SetSceneExists([missing](int index) { return index != missing && index <= 80; });
    // The harness's builder makes the fixture for whatever build index is asked for.
    ASSERT_TRUE(level.engine.scenes.LoadNow(c.from));
    level.Frames(1);
    level.engine.events.Emit(c.event);
    level.Frames(1);
    EXPECT_EQ(level.engine.scenes.ActiveBuildIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, LevelHandlerLoads,
    ::testing::Values(LoadCase{"MainMenu", EventName::MainMenuButton, 7, -1, 0},
                      LoadCase{"Restart", EventName::RestartLevel, 12, -1, 12},
                      LoadCase{"NextLevel", EventName::NextLevelActivated, 7, -1, 8},
                      LoadCase{"NextPastTheLastLevelGoesToTheMenu", EventName::NextLevelActivated, 80, -1, 0},
                      LoadCase{"NextNotShippedGoesToTheMenu", EventName::NextLevelActivated, 7, 8, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LevelHandler, PickedLevelLoadsAndOneWithoutASceneIsRefused) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    level.ExpectLog("LoadSpecificLevel: there is no scene");
    level.engine.scenes.SetSceneExists([](int index) { return index <= 80; });
    level.Frames(1);
    LevelHandler& handler = *LevelHandler::instance;

    // One index just past the last scene and one below the first. Neither queues a load, and the
    // refusal comes before anything is cleared, so the listeners of the running level stay.
    handler.LoadSpecificLevel(81);
    handler.LoadSpecificLevel(-1);
    EXPECT_FALSE(level.engine.scenes.HasPendingLoad());
    EXPECT_GT(level.engine.events.SubscriberCount(EventName::KrajStaze), 0u);  // the level plays on

    handler.LoadSpecificLevel(12);
    level.Frames(1);
    EXPECT_EQ(level.engine.scenes.ActiveBuildIndex(), 12);
}

TEST(LevelHandler, CurrentLevelIsTheHighestLevelWon) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    // Nothing is saved yet, so the answer is 0 even though level 14 is the one loaded.
    EXPECT_EQ(LevelHandler::instance->ReturnCurrentLevel(), 0);
    level.engine.Save().SaveInt("savedLevel", 9);
    EXPECT_EQ(LevelHandler::instance->ReturnCurrentLevel(), 9);
}

}  // namespace
}  // namespace vortex
