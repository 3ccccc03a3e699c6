// Speed regimes on a real 100-unit track: the rush at level start and its cool-down, the pause and
// the reverse power-ups with their return to normal, a power-up used during a rush, a return that
// waits for a settling shot, and the priorities of the speed writers.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

class BallSpeedChangerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/spawner_track.json")};
    BallManager& track = level.Track(1);
    BallSpeedChanger& speed = *track.ballSpeedChanger;
    BallSpawner& spawner = *track.ballSpawner;

    std::vector<float> Speeds() {
        std::vector<float> speeds;
        for (const BallMovement* ball : track.scriptBallList) speeds.push_back(ball->speed);
        return speeds;
    }
    double EventTime(std::string_view name, std::size_t i = 0) { return level.events.Of(name).at(i)->time; }
};

TEST_F(BallSpeedChangerTest, TheFirstSpawnRushesTheChainInAtTwentyFiveForThirtyFivePercentOfThePath) {
    track.ballsToSpawn = 60;
    level.Frames(1);  // the marker finishes and the first ball, at 0 < 8, starts the rush
    ASSERT_EQ(track.ballList.size(), 1u);
    EXPECT_FLOAT_EQ(track.refSpeed, 25.0f);
    EXPECT_FLOAT_EQ(spawner.spawnInterval, 1.0f / 25.0f);
    EXPECT_EQ(Speeds(), std::vector<float>{25.0f});
    EXPECT_TRUE(speed.IsRushReturnPending());
    EXPECT_TRUE(speed.speedUpBallsOnCoolDown);
    const double rushStart = level.engine.time.SceneGameTime();

    level.Seconds(1.0);
    EXPECT_FLOAT_EQ(track.refSpeed, 25.0f);
    for (float s : Speeds()) EXPECT_FLOAT_EQ(s, 25.0f);

    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 1, 2.0));
    const double rushLength = track.pathLenghtTotal * 0.35 / 25.0;
    EXPECT_NEAR(rushLength, 1.4, 0.01);
    EXPECT_NEAR(EventTime(EventName::ReturningSpeedToNormal) - rushStart, rushLength, LevelHarness::kStep + 1e-6);
    EXPECT_FLOAT_EQ(track.refSpeed, 2.0f);
    EXPECT_FALSE(speed.IsRushReturnPending());
    // The rear segment rolls at the reference speed again.
    EXPECT_FLOAT_EQ(track.scriptBallList.back()->speed, 2.0f);
}

TEST_F(BallSpeedChangerTest, AnotherRushWaitsForTheTenSecondCoolDown) {
    BallMovement& ball = *level.PlaceBall(1, 0, 2.0f).GetComponent<BallMovement>();
    speed.CheckIfSpeedUpLowTotalBallNumber();
    EXPECT_FLOAT_EQ(track.refSpeed, 25.0f);
    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 1, 2.0));

    struct Attempt {
        double atSeconds;  // since the first rush
        bool rushes;
    };
    for (const Attempt& attempt : {Attempt{3.0, false}, Attempt{9.5, false}, Attempt{10.2, true}}) {
        level.Seconds(attempt.atSeconds - level.engine.time.SceneGameTime());
        ball.distanceTravelled = 2.0f;  // back within the rush distance
        speed.CheckIfSpeedUpLowTotalBallNumber();
        EXPECT_EQ(track.refSpeed == 25.0f, attempt.rushes) << "at " << attempt.atSeconds << " s";
    }
}

TEST_F(BallSpeedChangerTest, OnlyAChainWhollyWithinEightUnitsOfTheStartRushes) {
    level.PlaceBall(1, 0, 7.0f);
    level.PlaceBall(1, 1, 8.0f);
    speed.CheckIfSpeedUpLowTotalBallNumber();
    EXPECT_FLOAT_EQ(track.refSpeed, 2.0f);
    EXPECT_FALSE(speed.speedUpBallsOnCoolDown);
}

TEST_F(BallSpeedChangerTest, SpeedWritersHonourThePauseAndReverseFlags) {
    level.ExpectLog("high-priority speed set: no ball at index 3");
    level.ExpectLog("low-priority speed set: no ball at index -1");
    level.PlaceRun(1, {0, 1, 2}, 20.0f);
    struct Case {
        bool pause, reverse;
        float write;
        bool lowPrioWrites;
    };
    for (const Case& c : {Case{false, false, 2.0f, true}, Case{true, false, 0.0f, true}, Case{true, false, 2.0f, false},
                          Case{true, false, 0.1f, true}, Case{false, true, 0.0f, false}, Case{false, true, 2.0f, false}}) {
        for (BallMovement* ball : track.scriptBallList) ball->speed = 7.0f;
        speed.pauseIsActive = c.pause;
        speed.reverseIsActive = c.reverse;
        speed.LowPrioIndividualBallSpeedSet(1, c.write);
        EXPECT_FLOAT_EQ(track.scriptBallList[1]->speed, c.lowPrioWrites ? c.write : 7.0f)
            << "pause " << c.pause << " reverse " << c.reverse << " speed " << c.write;
        speed.HighPrioIndividualBallSpeedSet(2, c.write);
        EXPECT_FLOAT_EQ(track.scriptBallList[2]->speed, c.write);
    }
    speed.pauseIsActive = speed.reverseIsActive = false;
    for (BallMovement* ball : track.scriptBallList) ball->speed = 7.0f;
    speed.SpeedUpBallsFromIndex(1, 3.0f);  // from ball 1 to the front
    EXPECT_EQ(Speeds(), (std::vector<float>{3.0f, 3.0f, 7.0f}));

    // Bad indexes are refused without harm.
    speed.HighPrioIndividualBallSpeedSet(3, 1.0f);
    speed.LowPrioIndividualBallSpeedSet(-1, 1.0f);
    EXPECT_EQ(Speeds(), (std::vector<float>{3.0f, 3.0f, 7.0f}));
}

TEST_F(BallSpeedChangerTest, PauseStopsTheChainAndHoldsTheSpawnerForFourSeconds) {
    level.PlaceRun(1, {0, 1, 2}, 20.0f);
    track.PodesavanjePozicijaIBrzina();
    track.ballsToSpawn = 5;
    speed.speedUpBallsOnCoolDown = true;  // no rush in this story
    // The power-up's own timer clears its flag as the speed returns.
    level.engine.events.Subscribe(EventName::ReturningSpeedToNormal, [this] { speed.pauseIsActive = false; });
    speed.pauseIsActive = true;
    speed.StartSpeedSetterByPowerUp(0.0f, 4.0f, false);
    EXPECT_EQ(Speeds(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(spawner.spawnerPaused);

    level.Seconds(2.0);
    track.PodesavanjePozicijaIBrzina();  // a spacing pass during the pause cannot start the balls
    EXPECT_EQ(Speeds(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(track.ballList.size(), 3u);
    EXPECT_FLOAT_EQ(track.scriptBallList.back()->distanceTravelled, 20.0f);

    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 1, 3.0));
    EXPECT_NEAR(EventTime(EventName::ReturningSpeedToNormal), 4.0, 2 * LevelHarness::kStep);
    // The rear ball stands far from the start, so the spawner is released at once.
    EXPECT_EQ(Speeds(), (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(track.refSpeed, 2.0f);
}

TEST_F(BallSpeedChangerTest, ReverseRemovesBallsPushedBehindTheStartAndSpawnsThemAgain) {
    level.PlaceRun(1, {0, 1, 2, 0, 1}, 3.5f);  // 3.5 to 7.5
    track.PodesavanjePozicijaIBrzina();
    speed.speedUpBallsOnCoolDown = true;  // no rush in this story
    Cannon& cannon = *level.scene().Find("Top")->GetComponent<Cannon>();
    level.engine.events.Subscribe(EventName::ReturningSpeedToNormal, [this] { speed.reverseIsActive = false; });
    std::vector<GameObject*> pushedOff{track.ballList[3], track.ballList[4]};
    speed.reverseIsActive = true;
    speed.StartSpeedSetterByPowerUp(-5.0f, 1.0f, true);
    EXPECT_EQ(Speeds(), (std::vector<float>{-5.0f, -5.0f, -5.0f, -5.0f, -5.0f}));

    ASSERT_TRUE(level.RunUntil(EventName::ReverseAddedBallsToSpawn, 1, 2.0));
    EXPECT_EQ(std::get<int>(level.events.Of(EventName::ReverseAddedBallsToSpawn)[0]->payload.Value()), 2);
    EXPECT_EQ(level.events.Names({EventName::ReturningSpeedToNormal, EventName::ReverseAddedBallsToSpawn}),
              (std::vector<std::string>{"ReturningSpeedToNormal", "ReverseAddedBallsToSpawn"}));
    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 0);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
    EXPECT_EQ(track.ballList.size(), 3u);
    for (GameObject* ball : pushedOff) EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(cannon.materialsInUse.size(), 3u);
    EXPECT_EQ(track.ballsToSpawn, 2);
    EXPECT_EQ(Speeds(), (std::vector<float>{2.0f, 2.0f, 2.0f}));

    // They come out again once the rear ball has made room at the start.
    const BallMovement& rear = *track.scriptBallList.back();
    EXPECT_LT(rear.distanceTravelled, 0.99f);
    while (track.ballList.size() == 3u && level.engine.time.SceneGameTime() < 5.0) {
        const float before = rear.distanceTravelled;
        level.Frames(1);
        if (track.ballList.size() > 3u) {
            EXPECT_LT(before, 0.99f + 2.0f / 60.0f);
        }
    }
    EXPECT_GE(rear.distanceTravelled, 0.99f);
    level.Seconds(1.0);
    EXPECT_EQ(track.ballList.size(), 5u);
    EXPECT_EQ(track.ballsToSpawn, 0);
}

TEST_F(BallSpeedChangerTest, APowerUpUsedDuringARushTakesEffectWhenTheRushEnds) {
    level.PlaceBall(1, 0, 2.0f);
    speed.CheckIfSpeedUpLowTotalBallNumber();
    speed.StartSpeedSetterByPowerUp(0.0f, 4.0f, false);
    EXPECT_EQ(Speeds(), std::vector<float>{25.0f});
    EXPECT_FALSE(spawner.spawnerPaused);

    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 1, 2.0));
    level.Frames(1);
    EXPECT_EQ(Speeds(), std::vector<float>{0.0f});
    EXPECT_TRUE(spawner.spawnerPaused);
    // The power-up's own return comes four seconds after it took effect.
    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 2, 5.0));
    EXPECT_NEAR(EventTime(EventName::ReturningSpeedToNormal, 1) - EventTime(EventName::ReturningSpeedToNormal, 0), 4.0,
                2 * LevelHarness::kStep + 1e-6);
}

TEST_F(BallSpeedChangerTest, TheReturnToNormalWaitsForASettlingShot) {
    level.PlaceBall(1, 0, 2.0f);
    speed.CheckIfSpeedUpLowTotalBallNumber();
    track.smoothDampIsRunning = true;
    ASSERT_TRUE(level.RunUntil(EventName::ReturningSpeedToNormal, 1, 2.0));
    level.Frames(10);
    EXPECT_FLOAT_EQ(track.refSpeed, 25.0f);
    track.smoothDampIsRunning = false;
    level.Frames(1);
    EXPECT_FLOAT_EQ(track.refSpeed, 2.0f);
    EXPECT_EQ(Speeds(), std::vector<float>{2.0f});
}

// Rush balls come out touching whatever the frame step, so the front ball meets the hole at the
// same moment however many balls the rush spawns behind it.
TEST(RushSpawnTest, TheFrontArrivesAtTheSameTimeWhateverTheCountAndFrameStep) {
    struct Run {
        int ballsToSpawn;
        float step;
    };
    const std::vector<Run> runs = {{4, 1.0f / 60}, {5, 1.0f / 60}, {9, 1.0f / 60}, {9, 1.0f / 144}, {9, 1.0f / 30}};
    std::vector<double> arrivals;
    for (const Run& run : runs) {
        LevelHarness level{LevelHarness::ReadFixture("chain/spawner_track.json")};
        BallManager& track = level.Track(1);
        track.ballsToSpawn = run.ballsToSpawn;
        double arrival = -1.0;
        float widestGap = 0.0f;
        for (int frame = 0; frame < static_cast<int>(60.0f / run.step) && arrival < 0.0; ++frame) {
            level.engine.RunFrame(run.step);
            const std::vector<float> d = level.ChainDistances(1);
            for (std::size_t i = 1; i < d.size(); ++i) widestGap = std::max(widestGap, d[i - 1] - d[i]);
            if (level.events.Count(EventName::KrajStaze) > 0) arrival = level.engine.time.SceneGameTime();
        }
        SCOPED_TRACE(testing::Message() << run.ballsToSpawn << " balls at 1/" << 1.0f / run.step << " s");
        EXPECT_LE(widestGap, 1.05f);
        ASSERT_GT(arrival, 0.0);
        arrivals.push_back(arrival);
    }
    // At one frame step the count of rush balls changes nothing at all.
    EXPECT_NEAR(arrivals[1], arrivals[0], 1e-6);
    EXPECT_NEAR(arrivals[2], arrivals[0], 1e-6);
    // Across frame steps only the rush's own end moves, to the frame that ends it: at most one
    // frame at rush speed (25) made up at the reference speed (2), far less than the old gaps'
    // 1/2 s per four balls.
    for (std::size_t i = 3; i < arrivals.size(); ++i) {
        EXPECT_NEAR(arrivals[i], arrivals[0], 25.0 / 2.0 / 30.0 + 1e-6) << "run " << i;
    }
}

}  // namespace
}  // namespace vortex
