/*
 * Checks that the level clock counts only while the game runs and that its total reaches the save
 * when the level is left. The tests let simulated time pass, switch the state through GameManager
 * and read the count back from the shared TimeKeeper. The last group leaves through the main menu
 * event and compares the stored hoursInGame with the time played.
 */
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "level/TimeKeeper.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::LevelHarness;

TEST(TimeKeeper, PauseAddsNothingAndTheSecondUnderWayIsCountedOnce) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    TimeKeeper& clock = *TimeKeeper::instance;
    GameManager& game = *GameManager::instance;

    // Ends in the middle of a second: 40 are complete and the half second under way does not show
    // in the count.
    level.Seconds(40.5);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 40);
    game.UpdateGameState(GameState::Paused);
    EXPECT_TRUE(clock.stopTimeTicker);
    level.Seconds(60.0);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 40);

    game.UpdateGameState(GameState::Running);
    EXPECT_FALSE(clock.stopTimeTicker);
    // The half second before the pause and this one together make second 41. By the end 40.5 + 0.5
    // + 29.5 = 70.5 seconds have run, which reads as 70; the 60 paused seconds are not in it.
    level.Seconds(0.5);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 41);
    level.Seconds(29.5);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 70);
    EXPECT_FLOAT_EQ(clock.MinutesInThisLevel(), 70.0f / 60.0f);
}

TEST(TimeKeeper, TickLengthComesFromTheLevel) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow_one_life.json"));
    // Nine seconds give a count of 4 here, so the count follows the level's tick length and
    // matches real seconds only where a tick lasts one second.
    level.Seconds(9.0);
    EXPECT_EQ(TimeKeeper::instance->ReturnTimeSpentOnLevelInSeconds(), 4);
}

// The clock stops on a pause, a loss or a win, and a later "GameStarted" (resume, rewind) goes on
// with the same count.
class TimeKeeperStop : public ::testing::TestWithParam<GameState> {};

TEST_P(TimeKeeperStop, StopsAndGoesOnWhenTheGameRunsAgain) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    TimeKeeper& clock = *TimeKeeper::instance;
    GameManager& game = *GameManager::instance;
    level.Seconds(5.0);
    game.UpdateGameState(GetParam());
    level.Seconds(10.0);
    EXPECT_TRUE(clock.stopTimeTicker);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 5);
    game.UpdateGameState(GameState::Running);
    // 5 seconds before the stop and 3 after it make 8; the 10 seconds in between are left out.
    level.Seconds(3.0);
    EXPECT_EQ(clock.ReturnTimeSpentOnLevelInSeconds(), 8);
}

INSTANTIATE_TEST_SUITE_P(States, TimeKeeperStop,
                         ::testing::Values(GameState::Paused, GameState::Lost, GameState::Victory),
                         [](const auto& testCase) { return std::string(GameStateName(testCase.param)); });

struct HoursCase {
    const char* name;
    int seconds;
    bool hadHours;
    // Written to the save only when hadHours is true; otherwise the key stays absent, which is not
    // the same as a stored 0.
    float hoursBefore;
    // A value of -1 means that no key is expected, since the test passes -1 as the default when it
    // loads the hours.
    float hoursAfter;
};

class TimeKeeperHours : public ::testing::TestWithParam<HoursCase> {};

TEST_P(TimeKeeperHours, LeavingTheLevelAddsItsTimeToHoursInGame) {
    const HoursCase& c = GetParam();
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    SaveFile& save = level.engine.Save();
    if (c.hadHours) save.SaveFloat("hoursInGame", c.hoursBefore);
    // Frames of a whole second each: one tick per frame keeps half an hour of play quick.
    for (int i = 0; i < c.seconds; ++i) level.engine.RunFrame(1.0f);
    ASSERT_EQ(TimeKeeper::instance->ReturnTimeSpentOnLevelInSeconds(), c.seconds);

    level.engine.events.Emit(EventName::MainMenuButton);
    // The scene change is checked after a frame has run, not straight after the emit.
    level.Frames(1);
    ASSERT_EQ(level.engine.scenes.ActiveBuildIndex(), 0);
    // Leaving with no time played must not create the key, but a key that was there before stays.
    EXPECT_EQ(save.HasKey("hoursInGame"), c.hadHours || c.seconds > 0);
    EXPECT_FLOAT_EQ(save.LoadFloat("hoursInGame", -1.0f), c.hoursAfter);
}

// 1800 seconds are 1800 / 3600 = 0.5 hours, which is either the whole new value or is added to the
// 2.0 already stored.
INSTANTIATE_TEST_SUITE_P(Cases, TimeKeeperHours,
                         ::testing::Values(HoursCase{"NoTimeLeavesTheKeyAbsent", 0, false, 0.0f, -1.0f},
                                           HoursCase{"NoTimeLeavesTheValue", 0, true, 2.0f, 2.0f},
                                           HoursCase{"HalfAnHourCreatesTheKey", 1800, false, 0.0f, 0.5f},
                                           HoursCase{"HalfAnHourAdds", 1800, true, 2.0f, 2.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace vortex
