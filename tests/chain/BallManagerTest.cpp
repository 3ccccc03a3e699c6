#include "support/LevelHarness.h"

#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "level/GameManager.h"
#include "level/PlayerHealth.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

class BallManagerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/straight.json")};
    BallManager& track = level.Track(1);
};

TEST_F(BallManagerTest, SpacingPassOnEmptyAndSingleBallChains) {
    track.PodesavanjePozicijaIBrzina();  // nothing to do, nothing breaks
    EXPECT_TRUE(track.ballList.empty());
    level.PlaceBall(1, 0, 5.0f);
    track.PodesavanjePozicijaIBrzina();
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->speed, track.refSpeed);
}

TEST_F(BallManagerTest, TouchingBallsAreSetExactlyOneApartAndTheFrontOneTakesTheRearSpeed) {
    level.PlaceBall(1, 0, 5.0f);
    level.PlaceBall(1, 1, 6.04f);
    track.PodesavanjePozicijaIBrzina();
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->distanceTravelled, 6.0f);
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->speed, track.refSpeed);
    EXPECT_FLOAT_EQ(track.scriptBallList[1]->speed, track.refSpeed);
    EXPECT_FALSE(track.scriptBallList[1]->ovaKuglaSePrati);
}

TEST_F(BallManagerTest, GapStopsTheFrontAndHoleClosedComesInTheFirstFrameBelowTheLimit) {
    level.PlaceBall(1, 0, 5.0f);
    level.PlaceBall(1, 1, 6.06f);
    track.PodesavanjePozicijaIBrzina();
    BallMovement& front = *track.scriptBallList[0];
    BallMovement& rear = *track.scriptBallList[1];
    EXPECT_FLOAT_EQ(front.speed, 0.0f);
    EXPECT_TRUE(rear.ovaKuglaSePrati);
    EXPECT_FLOAT_EQ(rear.distancaSaKojomSePoredim, 6.06f);

    // At 2 units/s the rear ball gains 1/30 a frame: the gap is below 1.005 after two frames, and
    // the watch, which looks before the ball moves, reports it in the third.
    level.Frames(2);
    EXPECT_EQ(level.events.Count(EventName::HoleClosed), 0);
    level.Frames(1);
    ASSERT_EQ(level.events.Count(EventName::HoleClosed), 1);
    EXPECT_EQ(std::get<int>(level.events.Of(EventName::HoleClosed)[0]->payload.Value()), 1);
    // The pass that follows at once joins the two into one segment again.
    EXPECT_NEAR(front.distanceTravelled - rear.distanceTravelled, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(front.speed, rear.speed);
}

TEST_F(BallManagerTest, OnlyTheRearSegmentMovesBehindTwoGaps) {
    level.PlaceRun(1, {0, 1}, 2.0f);   // rear segment
    level.PlaceRun(1, {2, 0}, 6.0f);   // middle
    level.PlaceRun(1, {1, 2}, 10.0f);  // front
    track.PodesavanjePozicijaIBrzina();
    std::vector<float> speeds;
    for (const BallMovement* b : track.scriptBallList) speeds.push_back(b->speed);
    EXPECT_EQ(speeds, (std::vector<float>{0, 0, 0, 0, 2, 2}));
}

TEST_F(BallManagerTest, GapWatchRunsWhileBallsAreHeldButNothingMoves) {
    level.PlaceBall(1, 0, 5.0f);
    level.PlaceBall(1, 1, 7.0f);
    track.PodesavanjePozicijaIBrzina();
    GameManager::instance->UpdateBallState(BallState::BallPaused);
    track.scriptBallList[1]->distanceTravelled = 6.5f;  // the gap has closed meanwhile
    level.Frames(3);
    EXPECT_EQ(level.events.Count(EventName::HoleClosed), 1);
    // Nothing rolled: the rear ball is where it was, and the pass after the closing put the front
    // ball one unit ahead of it.
    EXPECT_FLOAT_EQ(track.scriptBallList[1]->distanceTravelled, 6.5f);
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->distanceTravelled, 7.5f);
}

TEST_F(BallManagerTest, BallAtTheHoleReportsOnceAndAReusedBallReportsAgain) {
    // Health for two arrivals, and balls still to come, so neither a loss nor a win stops the
    // second ball under the end-of-level panel.
    PlayerHealth::instance->currentHealth = 5;
    track.ballsToSpawn = 50;
    GameObject& ball = level.PlaceBall(1, 0, 39.9f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(30);
    ASSERT_EQ(level.events.Count(EventName::KrajStaze), 1);
    const auto* arrival = level.events.Of(EventName::KrajStaze)[0];
    EXPECT_EQ(std::get<GameObject*>(*arrival->payload.FindIndexed("objectOnEndPath")), &ball);
    EXPECT_EQ(std::get<int>(*arrival->payload.FindIndexed("brojStaze")), 1);

    level.Frames(1);
    GameObject& again = level.PlaceBall(1, 0, 39.9f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(30);
    EXPECT_EQ(&again, &ball);  // the pool handed the same ball out again
    EXPECT_EQ(level.events.Count(EventName::KrajStaze), 2);
}

TEST_F(BallManagerTest, FindsBallsAndTemplatesByIdentity) {
    GameObject& a = level.PlaceBall(1, 2, 3.0f);
    GameObject& b = level.PlaceBall(1, 1, 4.0f);
    EXPECT_EQ(track.FindIndexOfBall(&b), 0);
    EXPECT_EQ(track.FindIndexOfBall(&a), 1);
    EXPECT_EQ(track.FindIndexOfBall(nullptr), -1);
    EXPECT_TRUE(track.CheckIndexValidyOnList(1));
    EXPECT_FALSE(track.CheckIndexValidyOnList(2));
    EXPECT_FALSE(track.CheckIndexValidyOnList(-1));
    EXPECT_EQ(track.GetFirstBallScript(), track.scriptBallList[0]);
    EXPECT_EQ(track.GetSameTemplate(track.scriptBallList[1]->material), track.ballSpawner->ballTemplates[2]);
    EXPECT_EQ(track.GetSameTemplate(nullptr), nullptr);
}

}  // namespace
}  // namespace vortex
