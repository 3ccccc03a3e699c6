// Runs of three and chain reactions: the first run pops at once, each closing gap that brings
// three together pulls the front part back for 0.2 s and pops again with a growing counter; ice,
// question marks and black balls stop what they should.
#include "support/LevelHarness.h"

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

// Frames of the 0.2 s roll back of a closing gap.
constexpr int kGapClosingFrames = 12;

class BallChainHandlerTest : public ::testing::Test {
protected:
    BallChainHandlerTest() : level(LevelHarness::ReadFixture("chain/straight.json")), track(level.Track(1)) {}

    BallChainHandler& Matcher() { return *track.ballChainHandler; }
    BallRemover& Remover() { return *track.ballChainHandler->ballRemover; }

    /// Places the run (colours from the rear, the rear one at 5), sets the speeds and rolls a
    /// frame, as a chain in play would be.
    std::vector<GameObject*> PlaceRolling(const std::vector<int>& coloursRearToFront) {
        auto balls = level.PlaceRun(1, coloursRearToFront, 5.0f);
        track.PodesavanjePozicijaIBrzina();
        level.Frames(1);
        return balls;
    }

    std::vector<int> ChainCounts() {
        std::vector<int> counts;
        for (const auto* e : level.events.Of(EventName::ChainTriggered)) counts.push_back(std::get<int>(e->payload.Value()));
        return counts;
    }

    LevelHarness level;
    BallManager& track;
};

TEST_F(BallChainHandlerTest, ShotCompletingThreePopsAtOnceWithoutSettling) {
    const auto balls = PlaceRolling({kBlue, kRed, kRed, kGreen});
    level.Hit(*balls[2], kRed, test::Beside(*balls[2], 0.3f));

    EXPECT_EQ(level.events.Names({EventName::ThreeSame, EventName::SpawnPopParticles, EventName::ChainTriggered,
                                  EventName::BallAttached}),
              (std::vector<std::string>{"ThreeSame", "SpawnPopParticles", "SpawnPopParticles", "SpawnPopParticles"}));
    int inserted = 0;
    for (const auto* pop : level.events.Of(EventName::SpawnPopParticles)) {
        const auto& group = pop->payload.DataGroup();
        ASSERT_EQ(group.size(), 3u);
        EXPECT_TRUE(std::holds_alternative<Vector3>(group[0]));
        EXPECT_NE(dynamic_cast<BallMovement*>(std::get<Component*>(group[1])), nullptr);
        if (!std::get<bool>(group[2])) ++inserted;
    }
    EXPECT_EQ(inserted, 1);  // only the shot ball carries false
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kGreen, kBlue}));
    EXPECT_TRUE(track.ballInserter->skip3SameCheckBecausedPopped);
    EXPECT_FALSE(track.smoothDampIsRunning);
}

TEST_F(BallChainHandlerTest, ClosingGapsPopFurtherRunsWithAGrowingCounterAfterARollBack) {
    // From the rear: G B G G R R G B B R. A red completes RRR; then G G + G meet (counter 2),
    // then B + B B (counter 3); G and R are left.
    const auto balls = PlaceRolling({kGreen, kBlue, kGreen, kGreen, kRed, kRed, kGreen, kBlue, kBlue, kRed});
    level.Hit(*balls[5], kRed, test::Beside(*balls[5], -0.3f));

    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 1);
    EXPECT_EQ(ChainCounts(), (std::vector<int>{2}));
    // The part in front of the gap rolls back towards the rear part.
    level.Frames(1);
    EXPECT_LT(test::Require<BallMovement>(*balls[6]).speed, 0.0f);
    EXPECT_LT(test::Require<BallMovement>(*balls[9]).speed, 0.0f);
    EXPECT_GT(test::Require<BallMovement>(*balls[3]).speed, 0.0f);

    level.Frames(3 * kGapClosingFrames);
    EXPECT_EQ(ChainCounts(), (std::vector<int>{2, 3}));
    const auto threes = level.events.Of(EventName::ThreeSame);
    ASSERT_EQ(threes.size(), 3u);
    EXPECT_GE(threes[1]->frame - threes[0]->frame, kGapClosingFrames);
    EXPECT_GE(threes[2]->frame - threes[1]->frame, kGapClosingFrames);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 9);
    EXPECT_EQ(level.events.Count(EventName::BallAttached), 0);
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kRed, kGreen}));
    // The last gap has different colours on its sides: the front stands and the rear rolls up.
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->speed, 0.0f);
    EXPECT_TRUE(track.scriptBallList[1]->ovaKuglaSePrati);
    level.Seconds(2.0);
    const auto d = level.ChainDistances(1);
    EXPECT_NEAR(d[0] - d[1], 1.0f, 0.05f);  // touching again (within a frame's roll)
    EXPECT_FLOAT_EQ(track.scriptBallList[0]->speed, 2.0f);
}

TEST_F(BallChainHandlerTest, ReactionFollowsItsBallWhenAStrikeShiftsTheChainDuringTheRollBack) {
    const auto balls = PlaceRolling({kGreen, kBlue, kGreen, kGreen, kRed, kRed, kGreen, kBlue, kBlue, kRed});
    level.Hit(*balls[5], kRed, test::Beside(*balls[5], -0.3f));
    level.Frames(2);
    // Two balls at the front go while the gap closes: every index behind them moves by two.
    Remover().PopAndRemoveFromList({0, 1}, true, false);
    level.Frames(3 * kGapClosingFrames);
    // G G + G still pop; B is left with one B in front, which is not three.
    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 2);
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kBlue, kBlue, kGreen}));
}

TEST_F(BallChainHandlerTest, RunWithAnIcedBallPopsTheRestAndEndsTheReaction) {
    // From the rear: G R R* R G G, the starred red with level-1 ice; G R* G G is left, with G and
    // G G on both sides of the gaps that would react without the ice.
    const auto balls = PlaceRolling({kGreen, kRed, kRed, kRed, kGreen, kGreen});
    BallMovement& iced = test::Require<BallMovement>(*balls[2]);
    track.ballSpawner->SpawnIce(track.ballSpawner->arrayOfIceLevelTransforms[0], 1, iced, *balls[2]);
    level.Hit(*balls[3], kRed, test::Beside(*balls[3], 0.3f));

    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 1);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 3);
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 1);
    EXPECT_EQ(iced.health, 1);
    EXPECT_FALSE(iced.hasIce);
    level.Frames(3 * kGapClosingFrames);
    EXPECT_EQ(level.events.Count(EventName::ChainTriggered), 0);
    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 1);
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kGreen, kGreen, kRed, kGreen}));
}

TEST_F(BallChainHandlerTest, QuestionMarkEndsTheRunSoTwoRedsDoNotPop) {
    // From the rear: G R R? R; a red goes in behind the rear red.
    const auto balls = PlaceRolling({kGreen, kRed, kRed, kRed});
    track.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*balls[2]), *balls[2]);
    level.Hit(*balls[1], kRed, test::Beside(*balls[1], -0.3f));
    EXPECT_EQ(track.listaKugliUNizu.size(), 2u);
    EXPECT_EQ(level.events.Count(EventName::ThreeSame), 0);
    EXPECT_EQ(level.events.Count(EventName::BallAttached), 1);
    EXPECT_EQ(track.ballList.size(), 5u);
}

TEST_F(BallChainHandlerTest, RunAcrossAnExistingGapPopsAtOnce) {
    // A standing red at 20; a rolling green, red at 10, 11. No spacing pass, which would pull
    // the two reds together by itself.
    level.PlaceBall(1, kRed, 20.0f);
    const auto rear = level.PlaceRun(1, {kGreen, kRed}, 10.0f);
    test::Require<BallMovement>(*rear[0]).speed = test::Require<BallMovement>(*rear[1]).speed = 2.0f;
    level.Frames(1);
    const long long hitFrame = level.engine.time.SceneFrameCount();
    level.Hit(*rear[1], kRed, test::Beside(*rear[1], 0.3f));
    ASSERT_EQ(level.events.Count(EventName::ThreeSame), 1);
    EXPECT_EQ(level.events.Of(EventName::ThreeSame)[0]->frame, hitFrame);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 3);
    EXPECT_EQ(level.events.Count(EventName::ChainTriggered), 0);
    EXPECT_EQ(level.ChainColours(1), (std::vector<int>{kGreen}));
}

TEST_F(BallChainHandlerTest, BlackBallBehindAGapIsNeverPulledShut) {
    GameObject& front = level.PlaceBall(1, kBlack, 15.0f);
    level.PlaceBall(1, kBlack, 10.0f);
    track.PodesavanjePozicijaIBrzina();  // two black edge balls: it asks for the gap closing
    Matcher().StartAnimacijaChainovanja(1, true);
    level.Frames(1);
    EXPECT_FLOAT_EQ(test::Require<BallMovement>(front).speed, 0.0f);
    level.Frames(kGapClosingFrames);
    EXPECT_FLOAT_EQ(test::Require<BallMovement>(front).distanceTravelled, 15.0f);
}

TEST_F(BallChainHandlerTest, GapClosingWithoutABallInFrontOnlyRespaces) {
    level.ExpectLog("sprecen bag valjda");
    level.PlaceRun(1, {kRed, kGreen}, 10.0f);
    level.engine.log.Clear();
    EXPECT_FALSE(level.engine.routines.IsRunning(Matcher().StartAnimacijaChainovanja(0, false)));
    EXPECT_TRUE(level.engine.log.Contains("sprecen bag valjda"));
    EXPECT_FLOAT_EQ(track.scriptBallList[1]->speed, 2.0f);  // the spacing pass ran
}

TEST_F(BallChainHandlerTest, RunCountStopsAtOtherColoursAndQuestionMarks) {
    level.ExpectLog("run count from a negative index -1");
    // From the front: R R G G G? G
    const auto balls = level.PlaceRun(1, {kGreen, kGreen, kGreen, kGreen, kRed, kRed}, 10.0f);
    track.ballSpawner->SpawnQuestionMark(test::Require<BallMovement>(*balls[1]), *balls[1]);
    struct Case {
        int from;
        std::vector<int> run;
    };
    const Case cases[] = {
        {0, {0, 1}},     // walks to the rear first, then to the front
        {3, {3, 2}},     // the question mark at index 4 ends it
        {4, {}},         // counted from a question mark: empty
        {5, {5}},        // behind the question mark
        {6, {}},         // past the rear
        {-1, {}},        // logged
    };
    for (const Case& c : cases) {
        Matcher().CountSameBallsAndMakeList(c.from);
        EXPECT_EQ(track.listaKugliUNizu, c.run) << "from " << c.from;
    }
    EXPECT_TRUE(level.engine.log.Contains("negative index"));
}

}  // namespace
}  // namespace vortex
