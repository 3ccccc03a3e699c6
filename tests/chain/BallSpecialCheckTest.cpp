// Question marks and black balls on a real track: which marks a pop reveals, how the overlays go,
// and what a shot at a black ball does.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpecialCheck.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;


// Runs pops and shots on a level loaded from a fixture and checks question marks, their pooled
// overlays and black balls. The tests mark balls through the track's spawner, then either remove
// balls by index through BallRemover or hit one with a shot, and read the outcome from the chain,
// the recorded events, and the overlay's pool and animator. PlaceRun takes its colours from the
// rear of the chain, while the track's lists and the pop indexes count from the front. The looping
// tests build one level per pass in place of the fixture's.
class BallSpecialCheckTest : public ::testing::Test {
protected:
    // Must stay the first member: track and remover are references initialised from it, and
    // members are initialised in declaration order.
    LevelHarness level{LevelHarness::ReadFixture("chain/special_straight.json")};
    BallManager& track = level.Track(1);
    BallRemover& remover = test::Require<BallRemover>(track.gameObject());

    void Mark(GameObject* ball) { track.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*ball), *ball); }

    bool IsOut(GameObject* overlay) {
        // A null overlay or an unknown pool also gives false, so a test that expects false first
        // asserts that the overlay exists.
        const ObjectPool* pool = level.engine.pools.Find(track.icePoolName);
        return pool && overlay && pool->IsSpawned(*overlay);
    }
};

// Each case builds its own level: only one level may be alive at a time.
TEST(BallSpecialCheckRevealTest, PopRevealsMarkedNeighboursFromEitherSide) {
    struct Case {
        const char* name;
        int popIndex;
    };
    for (const Case c : {Case{"front neighbour pops", 0}, Case{"rear neighbour pops", 3}}) {
        SCOPED_TRACE(c.name);
        // Destroyed at the end of each pass, before the next one is built. These cases use plain
        // TEST because the fixture would keep a second level alive beside this one.
        LevelHarness fresh{LevelHarness::ReadFixture("chain/special_straight.json")};
        BallManager& t = fresh.Track(1);
        // From the front: red, green?, green?, blue.
        const auto balls = fresh.PlaceRun(1, {kBlue, kGreen, kGreen, kRed}, 10.0f);
        for (GameObject* green : {balls[1], balls[2]}) {
            t.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*green), *green);
        }
        // The same overlay is followed in both cases, so once it belongs to the ball beside the
        // pop and once to the mark beyond that ball. Both must go, since a reveal runs on through
        // adjoining marks. The pointer is taken before the pop, while the ball is still marked.
        GameObject* overlay = test::Require<BallMovement>(*balls[1]).questionMarkChild;
        ASSERT_NE(overlay, nullptr);

        test::Require<BallRemover>(t.gameObject()).PopAndRemoveFromList({c.popIndex}, true, false);

        ASSERT_EQ(t.scriptBallList.size(), 3u);
        for (const BallMovement* ball : t.scriptBallList) EXPECT_FALSE(ball->hasQuestionMark);
        // The mark is gone at once; the overlay vanishes for 0.4 s before it goes back to its pool.
        const Animator& animator = test::Require<Animator>(*overlay);
        EXPECT_EQ(animator.Current(), "QuestionMarkAnimation");
        const ObjectPool* icePool = fresh.engine.pools.Find(t.icePoolName);
        ASSERT_NE(icePool, nullptr);
        // The two waits bracket the 0.4 s: at 0.35 s the overlay is still out, and at 0.45 s it is
        // back in the pool with its animator stopped.
        fresh.Seconds(0.35);
        EXPECT_TRUE(icePool->IsSpawned(*overlay));
        fresh.Seconds(0.1);
        EXPECT_FALSE(icePool->IsSpawned(*overlay));
        EXPECT_FALSE(animator.IsPlaying());
    }
}

TEST(BallSpecialCheckRevealTest, PlainBallBetweenMarksShieldsTheMarksBeyondIt) {
    struct Case {
        const char* name;
        int popIndex;
        // Indexed from the front of the four balls that remain. Popping index 0 leaves blue, red,
        // blue?, green, so only entry 2 is still marked; popping index 4 leaves green, blue?, red,
        // blue, so only entry 1 is.
        std::vector<bool> marksAfter;
    };
    // From the front: green, blue?, red, blue?, green.
    const Case cases[] = {{"front ball pops", 0, {false, false, true, false}},
                          {"rear ball pops", 4, {false, true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness fresh{LevelHarness::ReadFixture("chain/special_straight.json")};
        BallManager& t = fresh.Track(1);
        const auto balls = fresh.PlaceRun(1, {kGreen, kBlue, kRed, kBlue, kGreen}, 10.0f);
        for (GameObject* blue : {balls[1], balls[3]}) t.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*blue), *blue);

        test::Require<BallRemover>(t.gameObject()).PopAndRemoveFromList({c.popIndex}, true, false);

        std::vector<bool> marks;
        for (const BallMovement* ball : t.scriptBallList) marks.push_back(ball->hasQuestionMark);
        EXPECT_EQ(marks, c.marksAfter);
    }
}

TEST_F(BallSpecialCheckTest, MarkedBallThatPopsLosesItsOwnOverlayAnimated) {
    const auto balls = level.PlaceRun(1, {kGreen, kBlue, kRed}, 10.0f);
    Mark(balls[1]);
    GameObject* ownOverlay = test::Require<BallMovement>(*balls[1]).questionMarkChild;
    ASSERT_NE(ownOverlay, nullptr);

    // The middle ball has index 1 from either end. Its overlay has to outlive the ball's removal
    // from the list, because the vanish animation is still to play.
    remover.PopAndRemoveFromList({1}, true, false);

    EXPECT_EQ(test::Require<Animator>(*ownOverlay).Current(), "QuestionMarkAnimation");
    EXPECT_TRUE(IsOut(ownOverlay));
    level.Seconds(0.45);
    EXPECT_FALSE(IsOut(ownOverlay));
}

TEST_F(BallSpecialCheckTest, SilentRemovalReturnsTheOverlayAtOnce) {
    const auto balls = level.PlaceRun(1, {kGreen, kBlue}, 10.0f);
    Mark(balls[0]);
    GameObject* overlay = test::Require<BallMovement>(*balls[0]).questionMarkChild;
    ASSERT_NE(overlay, nullptr);

    // With these flags the overlay is back in its pool when the call returns: no time is advanced
    // before the checks, no animation is left playing and no pop particles are requested.
    remover.PopAndRemoveFromList({1}, false, true);

    EXPECT_FALSE(IsOut(overlay));
    EXPECT_FALSE(test::Require<Animator>(*overlay).IsPlaying());
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
}

TEST_F(BallSpecialCheckTest, ShotAtABlackBallDestroysItAloneAndInsertsNothing) {
    // From the front: red, black, green.
    const auto balls = level.PlaceRun(1, {kGreen, kBlack, kRed}, 10.0f);
    track.PodesavanjePozicijaIBrzina();
    Cannon& cannon = *track.scriptCannon;
    // Read after the chain is placed and before the shot, so the later comparison shows only what
    // the shot changed.
    const std::size_t coloursInUse = cannon.materialsInUse.size();

    // The balls stand at 10, 11 and 12, so the contact point lies 0.3 ahead of the black ball's
    // centre and 0.8 to the side of the track.
    level.Hit(*balls[1], kRed, level.PointOnTrack(1, 11.3f) + Vector3{0.0f, 0.0f, 0.8f});
    level.Frames(10);

    // Names checks order as well as presence: the black ball event comes before the particles, and
    // the absence of the other two shows that the shot was neither attached nor matched.
    EXPECT_EQ(level.events.Names({EventName::BlackBall, EventName::SpawnPopParticles, EventName::BallAttached,
                                  EventName::ThreeSame}),
              (std::vector<std::string>{std::string(EventName::BlackBall), std::string(EventName::SpawnPopParticles)}));
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kRed, kGreen}));
    // The chain was re-spaced around the hole the black ball left: the front stands, the rear closes in.
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->speed, 0.0f);
    EXPECT_TRUE(track.scriptBallList[1]->ovaKuglaSePrati);
    EXPECT_EQ(cannon.materialsInUse.size(), coloursInUse);  // the shot's colour never joined
    EXPECT_EQ(level.events.Count(EventName::PobedaNaOvomMenadzeru), 0);
}

TEST_F(BallSpecialCheckTest, BlackBallShotAsTheLastBallWinsTheTrack) {
    GameObject& black = level.PlaceBall(1, kBlack, 12.0f);
    track.PodesavanjePozicijaIBrzina();

    level.Hit(black, kBlue, level.PointOnTrack(1, 12.5f) + Vector3{0.0f, 0.0f, 0.8f});

    EXPECT_TRUE(track.ballList.empty());
    // The payload holds the track number and then the distance of the last ball, the same layout
    // that PathMarkerTest sends when it reports a track as exhausted.
    ASSERT_EQ(level.events.Count(EventName::PobedaNaOvomMenadzeru), 1);
    const auto* won = level.events.Of(EventName::PobedaNaOvomMenadzeru)[0];
    ASSERT_EQ(won->payload.DataGroup().size(), 2u);
    EXPECT_EQ(std::get<int>(won->payload.DataGroup()[0]), 1);
    EXPECT_NEAR(std::get<float>(won->payload.DataGroup()[1]), 12.0f, 0.1f);
}

TEST_F(BallSpecialCheckTest, ColouredBallIsNoSpecialBall) {
    GameObject& red = level.PlaceBall(1, kRed, 12.0f);
    // A false result lets the caller carry on with its normal handling, so the check must leave
    // the ball in the chain and raise no event.
    EXPECT_FALSE(test::Require<BallSpecialCheck>(track.gameObject()).ShouldYieldBreakBecauseSpecialBall(&red));
    EXPECT_EQ(track.ballList.size(), 1u);
    EXPECT_EQ(level.events.Count(EventName::BlackBall), 0);
}

}  // namespace
}  // namespace vortex
