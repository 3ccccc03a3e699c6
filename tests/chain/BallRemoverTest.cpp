// Taking balls off a track: pops with effects, silent removal, balls at the hole (which wait for a
// settle), the boss's death, and the exhausted-track report with its distance.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallChainHandler.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

// Removes balls from a chain on a path 40 units long, by shots, by direct calls to the remover, by
// arrival at the hole and by an event, then checks that all the bookkeeping follows. A removed
// ball must leave the ball list, go back to its pool and give up its colour in the cannon's list.
// When the chain is empty and no balls are left to spawn, the removal also ends in a victory
// report. PlaceRun lists balls from the rear, while the remover's indexes count from the front, so
// the two orders run opposite ways.
constexpr int kRed = 0;
constexpr int kGreen = 1;
// Asks PlaceBall for a black ball, which comes from the ice pool and not the ball pool. Unlike the
// two colours above, it must not be used as an index into listOfMaterials.
constexpr int kBlack = -1;

class BallRemoverTest : public ::testing::Test {
protected:
    BallRemoverTest() : level(LevelHarness::ReadFixture("chain/straight.json")), track(level.Track(1)) {}

    BallRemover& Remover() { return *track.ballChainHandler->ballRemover; }
    Cannon& TheCannon() { return *track.scriptCannon; }
    int Out(const std::string& pool) { return level.engine.pools.Find(pool)->CountSpawned(); }
    // The list fits the chain only as it is now; after any removal the indexes have to be built
    // again.
    std::vector<int> AllIndexes() {
        std::vector<int> all;
        for (int i = 0; i < static_cast<int>(track.ballList.size()); ++i) all.push_back(i);
        return all;
    }
    /// The victory reports so far, as (track, distance).
    std::vector<std::pair<int, float>> Victories() {
        std::vector<std::pair<int, float>> found;
        for (const auto* e : level.events.Of(EventName::PobedaNaOvomMenadzeru)) {
            // The report carries the track number at 0 and the distance at 1. A missing entry or
            // another type throws, which fails the test.
            const auto& group = e->payload.DataGroup();
            found.emplace_back(std::get<int>(group.at(0)), std::get<float>(group.at(1)));
        }
        return found;
    }

    // Must stay declared before track, which the constructor binds to an object inside it.
    LevelHarness level;
    BallManager& track;
};

TEST_F(BallRemoverTest, LastPopWithNothingLeftToSpawnReportsTheTrackWithTheRearBallsDistance) {
    const auto reds = level.PlaceRun(1, {kRed, kRed}, 10.0f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(1);
    // Both distances are read before the shot, because the popped balls go back to the pool. After
    // one frame at 2 units per second they are about 10.03 and 11.03, which makes the progress
    // 11.03 * 100 / 40, about 27.6.
    const float rearDistance = test::Require<BallMovement>(*reds[0]).distanceTravelled;
    const float frontDistance = test::Require<BallMovement>(*reds[1]).distanceTravelled;
    level.Hit(*reds[1], kRed, test::Beside(*reds[1], 0.3f));  // the shot goes in front and pops all three

    EXPECT_TRUE(track.ballList.empty());
    EXPECT_EQ(Victories(), (std::vector<std::pair<int, float>>{{1, rearDistance}}));
    EXPECT_TRUE(TheCannon().materialsInUse.empty());
    EXPECT_EQ(Out(track.poolName), 0);
    // The front ball's progress at the pops, saved when a track reports its victory.
    EXPECT_FLOAT_EQ(Remover().percentageOfPath, frontDistance * 100.0f / 40.0f);
    // The default of -1 can never be a real progress, so a value that was not saved fails here
    // instead of passing for 0.
    EXPECT_FLOAT_EQ(level.engine.Save().LoadFloat("trackPercentage", -1.0f), Remover().percentageOfPath);
}

// Of the three cases only the first meets both conditions: an empty chain with 3 balls to come is
// not finished, nor is a chain of one with none to come.
TEST_F(BallRemoverTest, ExhaustedCheckNeedsAnEmptyChainAndNothingLeftToSpawn) {
    struct Case {
        int balls;
        int ballsToSpawn;
        int reports;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0, 3, 0}, Case{1, 0, 0}}) {
        level.events.Clear();
        if (c.balls > 0 && track.ballList.empty()) level.PlaceBall(1, kRed, 5.0f);
        if (c.balls == 0 && !track.ballList.empty()) Remover().PopAndRemoveFromList(AllIndexes(), false, true);
        track.ballsToSpawn = c.ballsToSpawn;
        Remover().ProveraKrajaKugliUsledUklanjanja(7.5f);
        EXPECT_EQ(level.events.Count(EventName::PobedaNaOvomMenadzeru), c.reports)
            << c.balls << " balls, " << c.ballsToSpawn << " to spawn";
    }
}

TEST_F(BallRemoverTest, LastBallAtTheHoleIsRemovedQuietlyAndReportsTheTrack) {
    GameObject& ball = level.PlaceBall(1, kGreen, 39.5f);
    track.PodesavanjePozicijaIBrzina();
    // From 39.5 the ball has half a unit to go, about 0.25 seconds at 2 units per second, well
    // within the limit of one second.
    ASSERT_TRUE(level.RunUntil(EventName::KrajStaze, 1, 1.0));
    EXPECT_TRUE(track.ballList.empty());
    ASSERT_EQ(Victories().size(), 1u);
    EXPECT_EQ(Victories()[0].first, 1);
    // A frame moves the ball by 1/30, so it can pass 40 by slightly more than 0.03 before the
    // arrival is noticed.
    EXPECT_NEAR(Victories()[0].second, 40.0f, 0.05f);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
    EXPECT_TRUE(TheCannon().materialsInUse.empty());
    EXPECT_FALSE(ball.ActiveSelf());
    EXPECT_FALSE(track.smoothDampIsRunning);
}

// The balls stand at 37.5, 38.5 and 39.5. The red shot goes in behind the middle one, giving red,
// red, green, green from the rear, so nothing pops and the settle has to make room by pushing the
// front balls on.
TEST_F(BallRemoverTest, BallAtTheHoleWaitsForASettleBeforeItIsRemoved) {
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kGreen}, 37.5f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(1);
    level.Hit(*balls[1], kRed, test::Beside(*balls[1], -0.3f));  // no run: a settle that pushes the front
    ASSERT_TRUE(track.smoothDampIsRunning);
    // Rolling alone would need over 0.2 seconds to the hole, so an arrival within 0.1 can only
    // come from the settle's push, while the track is still locked.
    ASSERT_TRUE(level.RunUntil(EventName::KrajStaze, 1, 0.1));
    EXPECT_TRUE(track.smoothDampIsRunning);
    EXPECT_NE(track.FindIndexOfBall(balls[2]), -1);  // still there while the track is locked

    // The limit of ten frames keeps a settle that never ends from hanging the test; the check
    // below would then fail.
    for (int frame = 0; frame < 10 && track.smoothDampIsRunning; ++frame) level.Frames(1);
    EXPECT_FALSE(track.smoothDampIsRunning);
    // The front ball waited past the hole for several frames and still reported only once.
    EXPECT_EQ(level.events.Count(EventName::KrajStaze), 1);
    EXPECT_EQ(track.FindIndexOfBall(balls[2]), -1);
    EXPECT_EQ(track.ballList.size(), 3u);
    EXPECT_EQ(TheCannon().materialsInUse.size(), 3u);
}

TEST_F(BallRemoverTest, SilentRemovalReturnsEveryBallAndOverlayAtOnceWithoutEffects) {
    level.PlaceBall(1, kRed, 10.0f);
    GameObject& marked = level.PlaceBall(1, kGreen, 11.0f);
    level.PlaceBall(1, kRed, 12.0f);
    level.PlaceBall(1, kBlack, 13.0f);
    track.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(marked), marked);
    ASSERT_EQ(Out(track.icePoolName), 2);  // the black ball and the overlay

    // Both indexes refer to the chain before the removal: 0 is the black ball at 13 and 2 the
    // green at 11, although the green moves up once the black one is gone.
    Remover().PopAndRemoveFromList({0, 2}, false, true);  // the black ball and the marked green
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
    EXPECT_EQ(Out(track.icePoolName), 0);
    EXPECT_EQ(Out(track.poolName), 2);
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kRed, kRed}));
    // One red is left on the track per red ball; the green is gone from the colours in use.
    EXPECT_EQ(TheCannon().materialsInUse,
              (std::vector<Material*>{TheCannon().listOfMaterials[kRed], TheCannon().listOfMaterials[kRed]}));

    Remover().PopAndRemoveFromList({0}, false, true);
    // One of two equal entries goes and the other stays, so a colour is given up ball by ball and
    // not all at once.
    EXPECT_EQ(TheCannon().materialsInUse, (std::vector<Material*>{TheCannon().listOfMaterials[kRed]}));
}

TEST_F(BallRemoverTest, PopsWithEffectsReportEachBallAndBlackBallsGoBackToTheIcePool) {
    level.PlaceBall(1, kRed, 10.0f);
    level.PlaceBall(1, kBlack, 11.0f);
    Remover().PopAndRemoveFromList({0, 1}, true, false);
    const auto pops = level.events.Of(EventName::SpawnPopParticles);
    ASSERT_EQ(pops.size(), 2u);
    // Pops follow the order of the given indexes, so the first one is the black ball in front, at
    // 11.
    EXPECT_EQ(std::get<Vector3>(pops[0]->payload.DataGroup()[0]), level.PointOnTrack(1, 11.0f));
    EXPECT_TRUE(std::get<bool>(pops[0]->payload.DataGroup()[2]));  // a spawned ball, not a shot
    EXPECT_EQ(Out(track.icePoolName), 0);
    EXPECT_EQ(Out(track.poolName), 0);
    EXPECT_EQ(Victories(), (std::vector<std::pair<int, float>>{{1, 10.0f}}));  // the last listed ball
}

// The balls stand at 5 to 29 with the rear one last in the list. The count is taken before the
// removal: the first call leaves 24 balls but started with 25, so the progress stays 0. The second
// starts with 24 and takes the front ball's 29 of 40, which is 72.5.
TEST_F(BallRemoverTest, ProgressIsTakenOnlyWhileTheChainIsShort) {
    for (int i = 0; i < 25; ++i) level.PlaceBall(1, i % 2, 5.0f + static_cast<float>(i));
    Remover().PopAndRemoveFromList({24}, true, false);  // 25 balls: too many
    EXPECT_FLOAT_EQ(Remover().percentageOfPath, 0.0f);
    Remover().PopAndRemoveFromList({23}, true, false);  // 24 balls
    EXPECT_FLOAT_EQ(Remover().percentageOfPath, 29.0f * 100.0f / 40.0f);
}

// The event alone empties the chain, with a pop for each ball, and goes through the same check for
// an exhausted track, so one victory follows.
TEST_F(BallRemoverTest, BossDeathPopsTheWholeTrack) {
    level.PlaceRun(1, {kRed, kGreen, kRed}, 10.0f);
    level.engine.events.Emit(EventName::BossDied);
    EXPECT_TRUE(track.ballList.empty());
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 3);
    EXPECT_EQ(Victories().size(), 1u);
}

}  // namespace
}  // namespace vortex
