/*
 * Checks how balls that reach their hole drain the player's health and end the level. Each test
 * builds a level from a fixture, sends KrajStaze once per ball through BallIntoHole, then reads
 * the shared PlayerHealth and GameManager instances. The level has to exist before those instance
 * pointers are followed.
 */
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "level/PlayerHealth.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::LevelHarness;

// A ball of the track reaches its hole: the payload the rolling ball itself sends.
void BallIntoHole(LevelHarness& level, int brojStaze) {
    GameObject& ball = level.PlaceBall(brojStaze, 0, 39.5f);
    // The payload is stored before the emit, because Emit itself is given only the event name.
    level.engine.events.SetIndexedDataGroup(EventName::KrajStaze,
                                            {{"objectOnEndPath", &ball}, {"brojStaze", brojStaze}});
    level.engine.events.Emit(EventName::KrajStaze);
}

struct HealthCase {
    const char* fixture;
    // Compared with what the fixture loads and also used as the test name suffix, so two cases
    // with the same value would clash.
    int maxHealth;
};

class PlayerHealthLoss : public ::testing::TestWithParam<HealthCase> {};

TEST_P(PlayerHealthLoss, LastBallLosesTheLevelAndHealthIsFullAgain) {
    LevelHarness level(LevelHarness::ReadFixture(GetParam().fixture));
    PlayerHealth& health = *PlayerHealth::instance;
    const int maxHealth = GetParam().maxHealth;
    ASSERT_EQ(health.maxHealth, maxHealth);
    EXPECT_EQ(health.ReturnPlayerHealth(), maxHealth);

    // Stops one ball short of a loss: with maxHealth 3 the balls leave 2 and then 1, while with
    // maxHealth 1 the loop does not run and the ball after it already loses.
    for (int ball = 1; ball < maxHealth; ++ball) {
        BallIntoHole(level, 1);
        EXPECT_EQ(health.currentHealth, maxHealth - ball);
        EXPECT_EQ(GameManager::instance->gameState, GameState::Running);
    }
    BallIntoHole(level, 1);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Lost);
    // Health is expected to be full as soon as the state is Lost, before another frame runs.
    EXPECT_EQ(health.currentHealth, maxHealth);
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::LevelLost), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerHealthLoss,
                         ::testing::Values(HealthCase{"level/flow_one_life.json", 1},
                                           HealthCase{"level/flow.json", 3}),
                         [](const auto& testCase) { return "maxHealth" + std::to_string(testCase.param.maxHealth); });

TEST(PlayerHealth, EveryTrackCostsOnePointAndASecondLossNeedsFullHealthAgain) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow_two_tracks.json"));
    PlayerHealth& health = *PlayerHealth::instance;
    BallIntoHole(level, 2);
    BallIntoHole(level, 1);
    // Tracks 2 and 1 draw on the same points, so two balls take 3 down to 1.
    EXPECT_EQ(health.currentHealth, 1);
    BallIntoHole(level, 2);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Lost);

    // A rewind plays on: two more balls are not enough to lose again.
    level.Frames(1);
    GameManager::instance->UpdateGameState(GameState::Running);
    BallIntoHole(level, 1);
    BallIntoHole(level, 2);
    EXPECT_EQ(health.currentHealth, 1);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Running);
}

}  // namespace
}  // namespace vortex
