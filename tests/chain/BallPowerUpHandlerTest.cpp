// Power-ups on real tracks: what bomb, paint and lightning take, what the paint keeps, and how the
// hourglass, the reverse and the long rewind move every chain.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallPowerUpHandler.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <set>

namespace vortex {
namespace {

using test::LevelHarness;

// Loads a two-track level for each test, lays balls at chosen distances, sets off an effect and
// checks what it leaves behind. Bomb, paint and lightning find their target in an event's value
// and are checked right after the emit, with no frame run in between, while the timed effects need
// frames to hold or end. The results come from places that must agree with each other: the ball
// lists, the recorded events, the pools' spawned counts and the cannon's colours in use, which
// hold one entry per ball.
class BallPowerUpHandlerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/power_two_tracks.json")};
    // Members are initialised in the order they are declared, so the level must come first: this
    // reference points into it, and the handler below is looked up on this track's object.
    BallManager& track = level.Track(1);
    BallPowerUpHandler& power = test::Require<BallPowerUpHandler>(track.gameObject());

    /// n balls in colours that never make a run of three, the rear one at 5. With gapSize > 0 the
    /// ball at index gapBehind (counted from the front) stands gapSize ahead of the ball behind it.
    /// Returns the balls from the front.
    std::vector<GameObject*> PlaceChain(int n, int gapBehind = -1, float gapSize = 0.0f) {
        std::vector<GameObject*> fromFront(static_cast<std::size_t>(n));
        float distance = 5.0f;
        for (int i = n - 1; i >= 0; --i) {
            fromFront[static_cast<std::size_t>(i)] = &level.PlaceBall(1, i % 3, distance);
            // The ball just placed is i and the next one is i - 1, so the wide step is taken when
            // i - 1 is the ball that stands ahead of the gap. With 11 balls, gapBehind 5 and
            // gapSize 3.5, ball 6 lands at 9 and ball 5 at 12.5. The default -1 matches only after
            // ball 0, when no further ball uses the distance.
            distance += (i - 1 == gapBehind) ? gapSize : 1.0f;
        }
        return fromFront;
    }
    void PutIce(GameObject* ball, int levelOfIce) {
        // Ice levels count from 1 and the prefabs from 0, so levelOfIce must be at least 1; 0
        // would wrap round to a huge index.
        const Prefab* overlay = track.ballSpawner->arrayOfIceLevelTransforms[static_cast<std::size_t>(levelOfIce - 1)];
        track.ballSpawner->SpawnIce(overlay, levelOfIce, test::Require<BallMovement>(*ball), *ball);
    }
    /// Original front-based indexes of the balls still in the chain.
    std::vector<int> Remaining(const std::vector<GameObject*>& original) {
        std::vector<int> left;
        for (std::size_t i = 0; i < original.size(); ++i) {
            // Balls are matched by address, so this holds only while no popped ball has been
            // handed out by the pool and put back on the chain.
            if (track.FindIndexOfBall(original[i]) >= 0) left.push_back(static_cast<int>(i));
        }
        return left;
    }
    void Strike(std::string_view event, GameObject* ball) {
        // The value must be in place before the emit, because the reaction runs inside it and
        // would otherwise work on the previous target.
        level.engine.events.SetValue(event, ball);
        level.engine.events.Emit(event);
    }
};

// Indexes count from the front. A hit on ball 5 of a touching chain takes 2 to 8, and at either
// end the reach is simply cut short: a hit on ball 0 takes 0 to 3. A gap of 3.5 ends the reach on
// its own side only, so the other side still loses three.
TEST_F(BallPowerUpHandlerTest, BombTakesThreeOnEachSideWithinGapsOfThree) {
    struct Case {
        const char* name;
        int balls;
        int gapBehind;
        float gapSize;
        int hit;
        std::vector<int> left;
    };
    const std::vector<Case> cases = {
        {"middle of a long touching chain", 11, -1, 0.0f, 5, {0, 1, 9, 10}},
        {"gap of 3.5 behind the hit ball", 11, 5, 3.5f, 5, {0, 1, 6, 7, 8, 9, 10}},
        {"gap of 3.5 in front of the hit ball", 11, 4, 3.5f, 5, {0, 1, 2, 3, 4, 9, 10}},
        {"gap of 2.5 is reached across", 11, 5, 2.5f, 5, {0, 1, 9, 10}},
        {"front ball", 6, -1, 0.0f, 0, {4, 5}},
        {"rear ball", 6, -1, 0.0f, 5, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level, so the pops of the case before would otherwise be added to
        // this one's count.
        level.events.Clear();
        const auto balls = PlaceChain(c.balls, c.gapBehind, c.gapSize);
        const auto popped = static_cast<int>(balls.size() - c.left.size());

        Strike(EventName::BombHitTrack, balls[static_cast<std::size_t>(c.hit)]);

        EXPECT_EQ(Remaining(balls), c.left);
        EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), popped);
        // Each popped ball must also give its colour back, or the cannon would go on counting
        // balls that are gone.
        EXPECT_EQ(static_cast<int>(track.scriptCannon->materialsInUse.size()), static_cast<int>(c.left.size()));
        // Clear the track for the next case.
        std::vector<int> all;
        for (int i = 0; i < static_cast<int>(track.ballList.size()); ++i) all.push_back(i);
        // This removal is silent, and it takes every index at once because indexes shift as soon
        // as the list gets shorter.
        test::Require<BallRemover>(track.gameObject()).PopAndRemoveFromList(all, false, true);
        level.Frames(1);
    }
}

// The reach is balls 2 to 8. Six of them pop, and ball 6 loses one level instead: from level 2
// with health 3 to level 1 with health 2, since health is one more than the ice level.
TEST_F(BallPowerUpHandlerTest, BombTakesALevelOffIceInItsReachAndLeavesTheBall) {
    const auto balls = PlaceChain(11);
    PutIce(balls[6], 2);

    Strike(EventName::BombHitTrack, balls[5]);

    EXPECT_EQ(Remaining(balls), (std::vector<int>{0, 1, 6, 9, 10}));
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 6);
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 1);
    const BallMovement& iced = test::Require<BallMovement>(*balls[6]);
    EXPECT_EQ(iced.health, 2);
    ASSERT_NE(iced.childIce, nullptr);
    EXPECT_EQ(iced.childIce->Name(), "IceLevel1");
}

// Ball 2 of five has the whole chain within three places, so the first bomb empties the track. The
// strikes that follow carry a ball that is no longer on the chain, or none.
TEST_F(BallPowerUpHandlerTest, StrikesOnBallsThatLeftTheChainChangeNothing) {
    level.ExpectLog("bomb effect: no struck ball");  // the strike on no ball at all
    const auto balls = PlaceChain(5);
    Strike(EventName::BombHitTrack, balls[2]);
    ASSERT_EQ(track.FindIndexOfBall(balls[2]), -1);
    // Drops the first bomb's five pops, so that the zero below speaks for the later strikes alone.
    level.events.Clear();

    Strike(EventName::BombHitTrack, balls[2]);
    Strike(EventName::PaintHitTrack, balls[2]);
    Strike(EventName::BombHitTrack, static_cast<GameObject*>(nullptr));

    EXPECT_EQ(track.ballList.size(), 0u);  // the first bomb took all five
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
}

// The struck ball has index 1 and the repainted run is 0 to 5: one ball ahead of it and four
// behind. The paint thus has its own reach, not the bomb's three on each side.
TEST_F(BallPowerUpHandlerTest, PaintOnTheSecondBallRepaintsSixKeepingMarksAndIce) {
    const auto balls = PlaceChain(8);
    track.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*balls[0]), *balls[0]);
    PutIce(balls[3], 2);
    // The spacing pass comes before the distances are saved, so the comparison below is made
    // against a chain that is already in its settled places.
    track.PodesavanjePozicijaIBrzina();
    const std::vector<float> distances = level.ChainDistances(1);
    const ObjectPool& icePool = *level.engine.pools.Find(track.icePoolName);

    Strike(EventName::PaintHitTrack, balls[1]);

    ASSERT_EQ(track.ballList.size(), 8u);
    const std::vector<int> colours = level.ChainColours(1);
    EXPECT_EQ(std::set<int>(colours.begin(), colours.begin() + 6).size(), 1u) << "one colour for the reach";
    EXPECT_EQ(track.ballList[6], balls[6]);  // beyond the reach: untouched
    EXPECT_EQ(track.ballList[7], balls[7]);
    // The comparison is exact: the repainted balls must stand at the very distances saved before
    // the strike.
    EXPECT_EQ(level.ChainDistances(1), distances);
    EXPECT_TRUE(track.scriptBallList[0]->hasQuestionMark);
    EXPECT_EQ(track.scriptBallList[3]->health, 3);
    ASSERT_NE(track.scriptBallList[3]->childIce, nullptr);
    EXPECT_EQ(track.scriptBallList[3]->childIce->Name(), "IceLevel2");
    for (int i : {1, 2, 4, 5}) {
        EXPECT_FALSE(track.scriptBallList[static_cast<std::size_t>(i)]->hasQuestionMark);
        EXPECT_FALSE(track.scriptBallList[static_cast<std::size_t>(i)]->hasIce);
    }
    // The question mark and the ice overlay both come from this pool. Had the two old ones not
    // been returned, the count would be 4.
    EXPECT_EQ(icePool.CountSpawned(), 2) << "old overlays back in the pool, one of each put on again";
    EXPECT_EQ(track.scriptCannon->materialsInUse.size(), 8u);
    // Six of one colour stand together, yet nothing pops until a shot or reaction reaches them.
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 0);
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 0);
}

// Lightning reaches two balls to each side. Ball 3 takes 1 to 5 and ball 6 takes 4 to 8, so 4 and
// 5 are in both reaches; counting them once gives eight pops, not ten.
TEST_F(BallPowerUpHandlerTest, LightningOnTwoBallsThreeApartPopsEachBallOnce) {
    const auto balls = PlaceChain(12);
    PutIce(balls[4], 3);
    // The overlay is noted before the strike, because the popped ball cannot be relied on to point
    // to it afterwards.
    const GameObject* overlay = test::Require<BallMovement>(*balls[4]).childIce;
    ASSERT_NE(overlay, nullptr);
    // The cannon stands in the struck list as an object that is on no chain; it must neither pop
    // nor keep ball 6 after it from being handled.
    GameObject* cannon = level.scene().Find("Top");

    level.engine.events.SetValue(EventName::LightiningHit, std::vector<GameObject*>{balls[3], cannon, balls[6]});
    level.engine.events.Emit(EventName::LightiningHit);

    EXPECT_EQ(Remaining(balls), (std::vector<int>{0, 9, 10, 11}));
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 8);
    // Lightning melts ice outright: the iced ball pops without a level coming off first.
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 0);
    EXPECT_FALSE(level.engine.pools.Find(track.icePoolName)->IsSpawned(*overlay));
    // Track 2 was not struck; its empty, finished chain must not report a victory again.
    EXPECT_EQ(level.events.Count(EventName::PobedaNaOvomMenadzeru), 0);
}

TEST_F(BallPowerUpHandlerTest, HourglassStopsEveryTrackForFourSeconds) {
    level.PlaceRun(1, {0, 1, 2, 0, 1}, 10.0f);
    level.PlaceRun(2, {0, 1, 2, 0, 1}, 10.0f);
    BallManager& other = level.Track(2);
    track.PodesavanjePozicijaIBrzina();
    other.PodesavanjePozicijaIBrzina();
    level.Frames(1);

    level.engine.events.Emit(EventName::PausePowerUpActivated);
    level.Frames(1);
    const std::vector<float> held1 = level.ChainDistances(1);
    const std::vector<float> held2 = level.ChainDistances(2);
    // With the frame before and the five after, this comes to about 3.9 seconds, just short of the
    // end of the pause. The 0.3 seconds further down then carry it past four.
    level.Seconds(3.8);
    track.PodesavanjePozicijaIBrzina();  // a spacing pass during the pause cannot start the chain
    level.Frames(5);
    EXPECT_EQ(level.ChainDistances(1), held1);
    EXPECT_EQ(level.ChainDistances(2), held2);
    EXPECT_TRUE(test::Require<BallSpeedChanger>(track.gameObject()).pauseIsActive);

    level.Seconds(0.3);
    for (BallManager* t : {&track, &other}) {
        EXPECT_FALSE(t->ballSpeedChanger->pauseIsActive);
        for (const BallMovement* ball : t->scriptBallList) EXPECT_FLOAT_EQ(ball->speed, t->refSpeed);
    }
    // Having the right speed is not enough; the chain must also have moved on in the short time
    // since the pause ended.
    EXPECT_GT(level.ChainDistances(1).front(), held1.front());
}

TEST_F(BallPowerUpHandlerTest, ReverseRollsEveryTrackBackAtFiveForOneSecond) {
    level.PlaceRun(1, {0, 1, 2, 0, 1}, 10.0f);
    level.PlaceRun(2, {0, 1, 2, 0, 1}, 10.0f);
    BallManager& other = level.Track(2);
    track.PodesavanjePozicijaIBrzina();
    other.PodesavanjePozicijaIBrzina();

    level.engine.events.Emit(EventName::ReversePowerUpActivated);
    // No frame has run since the emit, so these are the distances from which the roll back starts.
    const float front1 = level.ChainDistances(1).front();
    const float front2 = level.ChainDistances(2).front();
    level.Seconds(0.5);
    for (BallManager* t : {&track, &other}) {
        EXPECT_TRUE(t->ballSpeedChanger->reverseIsActive);
        for (const BallMovement* ball : t->scriptBallList) EXPECT_FLOAT_EQ(ball->speed, -5.0f);
    }
    level.Seconds(0.6);
    for (BallManager* t : {&track, &other}) {
        EXPECT_FALSE(t->ballSpeedChanger->reverseIsActive);
        for (const BallMovement* ball : t->scriptBallList) EXPECT_FLOAT_EQ(ball->speed, t->refSpeed);
    }
    // About 5 back, then a few frames forward at 2.
    EXPECT_NEAR(level.ChainDistances(1).front(), front1 - 5.0f, 0.3f);
    // After 1.1 seconds the chain has had about 0.1 seconds forward again, or 0.2 units, which the
    // tolerance of 0.3 covers.
    EXPECT_NEAR(level.ChainDistances(2).front(), front2 - 5.0f, 0.3f);
}

// The rewind spreads its distance over three seconds, so 20 units give a speed of -20/3, about
// -6.67. It is started by a direct call, with the distance as a whole number.
TEST_F(BallPowerUpHandlerTest, LongRewindWaitsForTheSettleThenRollsBackHalfTheFrontDistance) {
    level.PlaceRun(1, {0, 1, 2, 0, 1}, 36.0f);
    track.PodesavanjePozicijaIBrzina();
    ASSERT_FLOAT_EQ(track.GetFirstBallScript()->distanceTravelled, 40.0f);
    const int reverseValue = static_cast<int>(track.GetFirstBallScript()->distanceTravelled / 2.0f);
    ASSERT_EQ(reverseValue, 20);

    // The flag is set by hand in place of a real settle, so the test decides exactly when the wait
    // ends.
    track.smoothDampIsRunning = true;
    power.StartAddsActivateLongRewind(reverseValue);
    level.Frames(5);
    EXPECT_EQ(level.events.Count(EventName::LongRewind), 0);
    EXPECT_FALSE(track.ballSpeedChanger->reverseIsActive);

    track.smoothDampIsRunning = false;
    ASSERT_TRUE(level.RunUntil(EventName::LongRewind, 1, 1.0));
    // Taken when the rewind begins, so that nothing the chain moved during the wait counts towards
    // the 20 units.
    const float frontAtStart = track.GetFirstBallScript()->distanceTravelled;
    EXPECT_TRUE(track.ballSpeedChanger->reverseIsActive);
    for (const BallMovement* ball : track.scriptBallList) EXPECT_NEAR(ball->speed, -20.0f / 3.0f, 1e-4f);

    level.Seconds(2.9);
    EXPECT_TRUE(track.ballSpeedChanger->reverseIsActive);
    level.Seconds(0.2);
    EXPECT_FALSE(track.ballSpeedChanger->reverseIsActive);
    for (const BallMovement* ball : track.scriptBallList) EXPECT_FLOAT_EQ(ball->speed, track.refSpeed);
    // The check falls 3.1 seconds after the start, so up to about 0.2 units forward are already
    // included; 0.4 leaves room for that.
    EXPECT_NEAR(track.GetFirstBallScript()->distanceTravelled, frontAtStart - 20.0f, 0.4f);
    EXPECT_EQ(level.events.Count(EventName::LongRewind), 1);
}

}  // namespace
}  // namespace vortex
