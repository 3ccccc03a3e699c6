// Shot balls joining a chain: in front of or behind the touched ball, the 0.1 s settle with and
// without pushing, hits that queue behind a settle, and strikes that change the chain meanwhile.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallChainHandler.h"
#include "chain/BallInserter.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;


// Frames that certainly cover a settle: 0.1 s of glide plus the frame that ends it.
constexpr int kSettleFrames = 8;

class BallInserterTest : public ::testing::Test {
protected:
    explicit BallInserterTest(std::string_view fixture = "chain/straight.json")
        : level(LevelHarness::ReadFixture(fixture)), track(level.Track(1)), inserter(*track.ballInserter) {}

    GameObject& Inserted() { return *inserter.insertedBall; }
    BallRemover& Remover() { return *track.ballChainHandler->ballRemover; }
    int SpawnedBalls() { return level.engine.pools.Find(track.poolName)->CountSpawned(); }
    std::vector<float> Speeds() {
        std::vector<float> speeds;
        for (const BallMovement* ball : track.scriptBallList) speeds.push_back(ball->speed);
        return speeds;
    }

    /// A standing front part (blue at 20, red at 21) and a rolling rear part (red, green, blue,
    /// red from 10 to 13) behind a gap; no two balls across the gap share a colour.
    void PlacePushScene() {
        level.PlaceRun(1, {kBlue, kRed}, 20.0f);
        rear = level.PlaceRun(1, {kRed, kGreen, kBlue, kRed}, 10.0f);
        track.PodesavanjePozicijaIBrzina();
        RollOneFrame();
    }

    /// Hits arrive inside a running frame; one frame makes the frame's time step a real one.
    void RollOneFrame() { level.Frames(1); }

    LevelHarness level;
    BallManager& track;
    BallInserter& inserter;
    std::vector<GameObject*> rear;
};

struct SideCase {
    const char* fixture;
    float dx;  // shot's x offset from the touched ball
    int expectedIndex;
};

class BallInserterSideTest : public BallInserterTest, public ::testing::WithParamInterface<SideCase> {
protected:
    BallInserterSideTest() : BallInserterTest(GetParam().fixture) {}
};

TEST_P(BallInserterSideTest, NewBallGoesInFrontWhenTheShotLiesAheadAlongThePathsX) {
    // Chain from the front: blue, green (touched, index 1), red; a red shot makes no run of three.
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kBlue}, 10.0f);
    GameObject& touched = *balls[1];
    level.Hit(touched, kRed, test::Beside(touched, GetParam().dx));
    ASSERT_EQ(track.ballList.size(), 4u);
    EXPECT_EQ(track.FindIndexOfBall(&Inserted()), GetParam().expectedIndex);
    EXPECT_FLOAT_EQ(test::Require<BallMovement>(Inserted()).distanceTravelled, 11.0f);
    EXPECT_EQ(Inserted().Name(), "AddedBall");
    EXPECT_EQ(Inserted().Tag(), track.poolName);
}

INSTANTIATE_TEST_SUITE_P(BallInserterSides, BallInserterSideTest,
                         ::testing::Values(SideCase{"chain/straight.json", 0.6f, 1},   // +x path, ahead
                                           SideCase{"chain/straight.json", -0.6f, 2},  // +x path, behind
                                           SideCase{"chain/straight.json", 0.0f, 1},   // a tie goes in front
                                           SideCase{"chain/insert_towards_minus_x.json", 0.6f, 2},
                                           SideCase{"chain/insert_towards_minus_x.json", -0.6f, 1}));

struct GapEdgeCase {
    const char* name;
    bool hitFrontPart;  // touch the rear ball of the standing part (else the front of the rolling part)
    float dx;
};

class BallInserterGapEdgeTest : public BallInserterTest, public ::testing::WithParamInterface<GapEdgeCase> {};

TEST_P(BallInserterGapEdgeTest, NewBallAtAGapsEdgePushesNothingAndEndsOneUnitFromTheBallItJoins) {
    // Standing part: green at 20, blue at 21. Rolling part: green at 14, blue at 15. Gap of 5.
    const auto front = level.PlaceRun(1, {kGreen, kBlue}, 20.0f);
    const auto back = level.PlaceRun(1, {kGreen, kBlue}, 14.0f);
    track.PodesavanjePozicijaIBrzina();
    RollOneFrame();
    GameObject& touched = GetParam().hitFrontPart ? *front[0] : *back[1];
    level.Hit(touched, kRed, test::Beside(touched, GetParam().dx));
    ASSERT_EQ(track.ballList.size(), 5u);
    EXPECT_TRUE(track.smoothDampIsRunning);
    EXPECT_EQ(inserter.attachInFrontOfInsertedBall, GetParam().hitFrontPart);
    // Nobody is pushed: the standing part stands, the rolling part rolls at its speed.
    for (GameObject* ball : front) EXPECT_FLOAT_EQ(test::Require<BallMovement>(*ball).speed, 0.0f);
    for (GameObject* ball : back) EXPECT_FLOAT_EQ(test::Require<BallMovement>(*ball).speed, 2.0f);

    level.Frames(kSettleFrames);
    EXPECT_FALSE(track.smoothDampIsRunning);
    EXPECT_TRUE(test::Require<BallMovement>(Inserted()).Enabled());
    EXPECT_FLOAT_EQ(test::Require<BallMovement>(*front[0]).distanceTravelled, 20.0f);
    EXPECT_FLOAT_EQ(test::Require<BallMovement>(*front[1]).distanceTravelled, 21.0f);
    const float joined = test::Require<BallMovement>(touched).distanceTravelled;
    const float expected = GetParam().hitFrontPart ? joined - 1.0f : joined + 1.0f;
    EXPECT_NEAR(test::Require<BallMovement>(Inserted()).distanceTravelled, expected, 1e-4f);
    EXPECT_EQ(level.events.Count(EventName::BallAttached), 1);
}

INSTANTIATE_TEST_SUITE_P(BallInserterGapEdges, BallInserterGapEdgeTest,
                         ::testing::Values(GapEdgeCase{"JoinsTheStandingPart", true, -0.4f},
                                           GapEdgeCase{"JoinsTheRollingPart", false, 0.4f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BallInserterTest, PushRollsTheRunInFrontTenFasterForTheSettleThenTheRememberedSpeed) {
    PlacePushScene();
    GameObject& touched = *rear[1];  // the green at 11
    level.Hit(touched, kGreen, test::Beside(touched, 0.3f));
    ASSERT_EQ(track.FindIndexOfBall(&Inserted()), 4);
    // The new ball and the two balls in front of it up to the gap; the standing part and the
    // balls behind keep their speeds.
    level.Frames(1);
    EXPECT_EQ(Speeds(), (std::vector<float>{0, 0, 12, 12, 12, 2, 2}));
    EXPECT_FLOAT_EQ(inserter.upamcenaBrzina, 2.0f);
    EXPECT_TRUE(track.smoothDampIsRunning);

    level.Frames(kSettleFrames);
    EXPECT_FALSE(track.smoothDampIsRunning);
    EXPECT_EQ(Speeds(), (std::vector<float>{0, 0, 2, 2, 2, 2, 2}));
    const std::vector<float> d = level.ChainDistances(1);
    EXPECT_FLOAT_EQ(d[0], 21.0f);
    EXPECT_FLOAT_EQ(d[1], 20.0f);
    for (std::size_t i = 2; i + 1 < d.size(); ++i) EXPECT_NEAR(d[i] - d[i + 1], 1.0f, 1e-4f) << "at " << i;
    EXPECT_GT(d[2], 13.0f + 1.0f);  // the pushed balls made room
    EXPECT_FALSE(track.scriptBallList[4]->ovaKuglaSePrati);  // and no gap was left behind them
    EXPECT_EQ(level.events.Count(EventName::BallAttached), 1);
}

TEST_F(BallInserterTest, NewBallInFrontOfTheFrontBallGlidesAheadOfItAndPushes) {
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kBlue}, 10.0f);
    track.PodesavanjePozicijaIBrzina();
    RollOneFrame();
    level.Hit(*balls[2], kRed, test::Beside(*balls[2], 0.3f));
    ASSERT_EQ(track.FindIndexOfBall(&Inserted()), 0);
    // One unit ahead of ball 1 plus the way ball 1 rolls in the settle's 0.1 s.
    const float ahead = test::Require<BallMovement>(*balls[2]).distanceTravelled + 0.1f * 2.0f + 1.0f;
    EXPECT_EQ(inserter.positionOfInsertedSpace, level.PointOnTrack(1, ahead));
    EXPECT_FLOAT_EQ(inserter.upamcenaBrzina, 2.0f);

    level.Frames(kSettleFrames);
    const std::vector<float> d = level.ChainDistances(1);
    EXPECT_NEAR(d[0] - d[1], 1.0f, 1e-4f);
    EXPECT_EQ(Speeds(), (std::vector<float>{2, 2, 2, 2}));
}

TEST_F(BallInserterTest, SecondHitDuringASettleWaitsUntilTheFirstHasEnded) {
    PlacePushScene();
    level.Hit(*rear[1], kGreen, test::Beside(*rear[1], 0.3f));
    GameObject* first = &Inserted();
    level.Frames(1);
    level.Hit(*rear[0], kBlue, test::Beside(*rear[0], -0.3f));
    EXPECT_EQ(track.ballList.size(), 7u);  // queued, not inserted
    EXPECT_EQ(&Inserted(), first);

    level.Frames(2 * kSettleFrames);
    EXPECT_EQ(track.ballList.size(), 8u);
    const auto attached = level.events.Of(EventName::BallAttached);
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_GE(attached[1]->frame - attached[0]->frame, 6);
    EXPECT_EQ(track.FindIndexOfBall(&Inserted()), 7);  // behind the rearmost red
    EXPECT_FALSE(track.smoothDampIsRunning);
}

TEST_F(BallInserterTest, StrikeDuringASettleIsFollowedAndAHitQueuedOnTheStruckBallIsDropped) {
    PlacePushScene();
    GameObject& touched = *rear[1];
    level.Hit(touched, kGreen, test::Beside(touched, 0.3f));
    GameObject* frontBall = track.ballList[0];
    level.Hit(*frontBall, kBlue, test::Beside(*frontBall, 0.3f));  // queued behind the settle
    const int ballsOut = SpawnedBalls();
    const std::size_t coloursInUse = track.scriptCannon->materialsInUse.size();

    // A strike takes the three front balls, one of them pushed, while the settle runs: the new
    // ball moves from index 4 to 1, and index 4 no longer exists.
    level.Frames(2);
    Remover().PopAndRemoveFromList({0, 1, 2}, true, false);
    level.Frames(2 * kSettleFrames);

    EXPECT_FALSE(track.smoothDampIsRunning);
    EXPECT_EQ(track.ballList.size(), 4u);
    EXPECT_EQ(SpawnedBalls(), ballsOut - 3);  // the dropped shot created no ball
    EXPECT_EQ(track.scriptCannon->materialsInUse.size(), coloursInUse - 3);
    EXPECT_EQ(level.events.Count(EventName::BallAttached), 1);
    EXPECT_EQ(track.FindIndexOfBall(&Inserted()), 1);
    EXPECT_TRUE(test::Require<BallMovement>(Inserted()).Enabled());
    EXPECT_NEAR(test::Require<BallMovement>(Inserted()).distanceTravelled - test::Require<BallMovement>(touched).distanceTravelled, 1.0f, 1e-4f);
}

TEST_F(BallInserterTest, StrikeThatTakesTheNewBallEndsTheSettleAtOnce) {
    PlacePushScene();
    level.Hit(*rear[1], kGreen, test::Beside(*rear[1], 0.3f));
    level.Frames(1);
    const int index = track.FindIndexOfBall(&Inserted());
    Remover().PopAndRemoveFromList({index}, true, false);
    level.Frames(1);
    EXPECT_FALSE(track.smoothDampIsRunning);
    for (float speed : Speeds()) EXPECT_NE(speed, 12.0f);  // the push is over
}

TEST_F(BallInserterTest, IcedTouchedBallLosesALevelAndTheShotStillJoins) {
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kBlue}, 10.0f);
    BallMovement& touched = test::Require<BallMovement>(*balls[1]);
    track.ballSpawner->SpawnIce(track.ballSpawner->arrayOfIceLevelTransforms[1], 2, touched, *balls[1]);
    level.Hit(*balls[1], kRed, test::Beside(*balls[1], 0.3f));
    EXPECT_EQ(touched.health, 2);
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 1);
    EXPECT_EQ(track.ballList.size(), 4u);
}

TEST_F(BallInserterTest, ShotAtABlackBallDestroysItAndJoinsNothing) {
    level.PlaceBall(1, kRed, 10.0f);
    GameObject& black = level.PlaceBall(1, -1, 11.0f);
    level.PlaceBall(1, kGreen, 12.0f);
    const int ballsOut = SpawnedBalls();
    level.Hit(black, kRed, test::Beside(black, 0.3f));
    EXPECT_EQ(level.events.Names({EventName::BlackBall, EventName::SpawnPopParticles, EventName::BallAttached}),
              (std::vector<std::string>{"BlackBall", "SpawnPopParticles"}));
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kGreen, kRed}));
    EXPECT_EQ(SpawnedBalls(), ballsOut);
}

}  // namespace
}  // namespace vortex
