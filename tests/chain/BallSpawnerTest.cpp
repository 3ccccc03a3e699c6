// The spawner on a real level: when it starts, how often it spawns, what each ball carries (tag,
// name, colour in use, tutorial and random specials), the frost bomb, the hold and release after a
// reverse, and the paint power-up's replacement run.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

class BallSpawnerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/spawner_track.json")};
    BallManager& track = level.Track(1);
    BallSpawner& spawner = *track.ballSpawner;

    Cannon& cannon() { return *level.scene().Find("Top")->GetComponent<Cannon>(); }

    /// Runs frames until the chain holds count balls (at most maxSeconds); the scene time of each
    /// new ball's arrival is appended to arrivals.
    void RunUntilChainHolds(std::size_t count, std::vector<double>* arrivals = nullptr, double maxSeconds = 20.0) {
        std::size_t seen = track.ballList.size();
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0) && track.ballList.size() < count; ++frame) {
            level.Frames(1);
            for (; seen < track.ballList.size(); ++seen) {
                if (arrivals) arrivals->push_back(level.engine.time.SceneGameTime());
            }
        }
        ASSERT_GE(track.ballList.size(), count);
    }
};

TEST_F(BallSpawnerTest, NothingSpawnsWhenTheTrackHasNoBallsLeft) {
    level.Frames(30);
    EXPECT_EQ(level.events.Count(EventName::TrackMarkerFinished), 1);
    EXPECT_TRUE(level.engine.log.Contains("pocinje ball spawn"));
    EXPECT_TRUE(track.ballList.empty());
    EXPECT_FALSE(spawner.IsSpawning());
}

TEST_F(BallSpawnerTest, OutsideARushBallsComeEveryHalfSecondAtRefSpeedTwoEachAFreshBallOfTheTrack) {
    // A ball already beyond the rush distance keeps the chain out of a rush.
    level.PlaceBall(1, 1, 20.0f);
    track.ballsToSpawn = 4;
    std::vector<double> arrivals;
    RunUntilChainHolds(5, &arrivals);
    ASSERT_EQ(arrivals.size(), 4u);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.5, LevelHarness::kStep + 1e-6) << "between balls " << i;
    }
    level.Seconds(1.0);
    EXPECT_EQ(track.ballList.size(), 5u);
    EXPECT_EQ(track.ballsToSpawn, 0);
    EXPECT_FALSE(spawner.IsSpawning());
    EXPECT_FLOAT_EQ(track.refSpeed, 2.0f);

    // Each spawned ball is the rear of the chain, carries the track's tag and a name made of the
    // track number, its colour and the balls still to come, and feeds the cannon its colour.
    for (int i = 1; i <= 4; ++i) {
        const GameObject& ball = *track.ballList[static_cast<std::size_t>(i)];
        const BallMovement& movement = *track.scriptBallList[static_cast<std::size_t>(i)];
        EXPECT_EQ(ball.Tag(), "KuglaNaStazi1");
        EXPECT_EQ(ball.Name(), "1" + movement.material->Name() + std::to_string(4 - i));
        EXPECT_EQ(movement.brojStaze, 1);
        EXPECT_EQ(movement.pathCreator, track.pathCreator);
        EXPECT_FLOAT_EQ(movement.speed, 2.0f);
    }
    EXPECT_EQ(cannon().materialsInUse.size(), 5u);
    EXPECT_EQ(level.scene().Find("StartPortal1")->GetComponent<Animator>()->PlayCount(), 4);
}

// Codes per ball from the front (the first spawned): 'B' black, 'I' ice level 1, 'Q' question
// mark, '0' plain ball of the first colour, '.' plain coloured ball, '?' not checked.
struct TutorialCase {
    const char* name;
    std::function<void(BallSpawner&)> setUp;
    std::string expected;
};

void PrintTo(const TutorialCase& c, std::ostream* out) { *out << c.name << " \"" << c.expected << "\""; }

class BallSpawnerTutorialTest : public BallSpawnerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(BallSpawnerTutorialTest, TutorialFlagsShapeTheFirstBallsThenSwitchOff) {
    const TutorialCase& c = GetParam();
    c.setUp(spawner);
    track.ballsToSpawn = static_cast<int>(c.expected.size());
    RunUntilChainHolds(c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const BallMovement& ball = *track.scriptBallList[i];
        const int colour = level.ColourOf(ball.material);
        const bool black = ball.material && ball.material->Name() == "LavaMaterial";
        SCOPED_TRACE("ball " + std::to_string(i) + " expected '" + c.expected[i] + "'");
        switch (c.expected[i]) {
            case 'B': EXPECT_TRUE(black); break;
            case 'I':
                EXPECT_FALSE(black);
                EXPECT_TRUE(ball.hasIce);
                EXPECT_EQ(ball.health, 2);
                break;
            case 'Q': EXPECT_TRUE(ball.hasQuestionMark); break;
            case '0':
                EXPECT_EQ(colour, 0);
                [[fallthrough]];
            case '.':
                EXPECT_FALSE(black);
                EXPECT_FALSE(ball.hasIce);
                EXPECT_FALSE(ball.hasQuestionMark);
                EXPECT_EQ(ball.health, 1);
                break;
            default: break;
        }
    }
    EXPECT_FALSE(spawner.tutorialBlack || spawner.tutorialIce || spawner.firstLevelTutorialOn ||
                 spawner.questionMarkTutorial);
}

INSTANTIATE_TEST_SUITE_P(
    BallSpawnerTutorial, BallSpawnerTutorialTest,
    ::testing::Values(TutorialCase{"Black", [](BallSpawner& s) { s.tutorialBlack = true; }, "BBB.."},
                      TutorialCase{"Ice", [](BallSpawner& s) { s.tutorialIce = true; }, "III.."},
                      TutorialCase{"FirstTemplate", [](BallSpawner& s) { s.firstLevelTutorialOn = true; }, "0000"},
                      TutorialCase{"QuestionMarkWithFirstTemplate",
                                   [](BallSpawner& s) {
                                       s.firstLevelTutorialOn = true;
                                       s.questionMarkTutorial = true;
                                   },
                                   "00Q?"}),
    [](const ::testing::TestParamInfo<TutorialCase>& param) { return std::string(param.param.name); });

TEST_F(BallSpawnerTest, TheForcedQuestionMarkRaisesTheLevelsQuestionMarkChanceToFifteen) {
    spawner.questionMarkTutorial = true;
    spawner.tutorialBallsSpawned = 3;  // the lesson's first balls have come
    track.ballsToSpawn = 1;
    RunUntilChainHolds(1);
    EXPECT_TRUE(track.scriptBallList[0]->hasQuestionMark);
    EXPECT_EQ(track.chanceOfQuestionMark, 15);
}

TEST(BallSpawnerIceTest, RatiosZeroZeroZeroFourGiveEveryIcedBallLevelFour) {
    LevelHarness level{LevelHarness::ReadFixture("chain/spawner_ice_level4.json")};
    BallManager& track = level.Track(1);
    EXPECT_EQ(track.ballSpawner->listOfRatiosForRandomIce, (std::array<int, 4>{0, 0, 0, 4}));
    EXPECT_EQ(track.ballSpawner->sumOfIceLevelRatios, 4);
    level.Seconds(3.0);
    ASSERT_EQ(track.ballList.size(), 12u);
    int iced = 0;
    for (const BallMovement* ball : track.scriptBallList) {
        if (!ball->hasIce) continue;  // a roll of 0 fails even at chance 100
        ++iced;
        EXPECT_EQ(ball->health, 5);
        ASSERT_NE(ball->childIce, nullptr);
        EXPECT_EQ(ball->childIce->transform().Position(), ball->gameObject().transform().Position());
        EXPECT_FALSE(ball->hasQuestionMark);
    }
    EXPECT_GE(iced, 10);
}

TEST_F(BallSpawnerTest, IceWithAllRatiosZeroGivesNeitherIceNorAQuestionMark) {
    track.chanceOfIce = 100;
    track.chanceOfQuestionMark = 100;
    spawner.listOfRatiosForRandomIce = {0, 0, 0, 0};
    spawner.sumOfIceLevelRatios = 0;
    track.ballsToSpawn = 8;
    RunUntilChainHolds(8);
    int plain = 0;
    for (const BallMovement* ball : track.scriptBallList) {
        EXPECT_FALSE(ball->hasIce);
        if (!ball->hasQuestionMark) ++plain;
    }
    // Only a failed ice roll (r = 0) lets the question-mark roll happen.
    EXPECT_GE(plain, 6);
}

TEST_F(BallSpawnerTest, FrostBombIcesEveryPlainBallButLeavesBlackAndIcedBallsAlone) {
    level.PlaceBall(1, 0, 10.0f);
    GameObject& black = level.PlaceBall(1, -1, 11.0f);
    GameObject& iced = level.PlaceBall(1, 1, 12.0f);
    level.PlaceBall(1, 2, 13.0f);
    BallMovement& icedMovement = *iced.GetComponent<BallMovement>();
    spawner.SpawnIce(spawner.arrayOfIceLevelTransforms[2], 3, icedMovement, iced);
    GameObject* icedOverlay = icedMovement.childIce;

    level.engine.events.Emit(EventName::FrostBombDetonated);

    std::vector<int> healths;
    for (const BallMovement* ball : track.scriptBallList) healths.push_back(ball->health);
    EXPECT_EQ(healths, (std::vector<int>{2, 4, 1, 2}));  // front to rear: 13, 12 (iced), 11 (black), 10
    EXPECT_FALSE(black.GetComponent<BallMovement>()->hasIce);
    EXPECT_EQ(icedMovement.childIce, icedOverlay);
    for (const BallMovement* ball : track.scriptBallList) {
        if (ball->hasIce) {
            EXPECT_TRUE(ball->childIce && ball->childIce->ActiveSelf());
        }
    }
}

TEST_F(BallSpawnerTest, AHeldSpawnerResumesOnlyOnceTheRearmostBallOnThePathIsAtPointNineNine) {
    // A reverse left the rear ball behind the start; the one ahead of it is what must make room.
    GameObject& onPath = level.PlaceBall(1, 0, 0.5f);
    level.PlaceBall(1, 1, -0.5f);
    for (BallMovement* ball : track.scriptBallList) ball->speed = 2.0f;
    track.ballSpeedChanger->speedUpBallsOnCoolDown = true;  // no rush in this story
    track.ballsToSpawn = 1;
    spawner.PauseSpawning();
    spawner.ResumeSpawning();

    const BallMovement& watched = *onPath.GetComponent<BallMovement>();
    float before = watched.distanceTravelled;
    for (int frame = 0; frame < 60 && track.ballList.size() == 2; ++frame) {
        before = watched.distanceTravelled;
        level.Frames(1);
    }
    ASSERT_EQ(track.ballList.size(), 3u);
    EXPECT_LT(before, 0.99f);
    EXPECT_GE(watched.distanceTravelled, 0.99f);
    EXPECT_FALSE(spawner.spawnerPaused);
    EXPECT_FLOAT_EQ(spawner.spawnInterval, 0.5f);
}

TEST_F(BallSpawnerTest, AHeldSpawnerWithAnEmptyTrackReleasesItself) {
    spawner.PauseSpawning();
    track.ballsToSpawn = 1;
    level.Frames(1);  // the marker finishes; the held spawner sees an empty track
    EXPECT_TRUE(track.ballList.empty());
    level.Frames(1);
    EXPECT_EQ(track.ballList.size(), 1u);

    // A resume with nothing on the track releases at once.
    level.Track(1).ballList.clear();
    level.Track(1).scriptBallList.clear();
    spawner.ResumeSpawning();
    EXPECT_FALSE(spawner.spawnerPaused);
}

TEST_F(BallSpawnerTest, PaintReplacementInsertsOneColourRunWithItsSpecialsWhereTheOldRunWas) {
    level.PlaceBall(1, 0, 10.0f);
    level.PlaceBall(1, 0, 14.0f);
    track.ballsToSpawn = 7;
    const std::size_t inUse = cannon().materialsInUse.size();
    const std::vector<float> distances{13.0f, 12.0f, 11.0f};
    const std::vector<Vector3> positions{level.PointOnTrack(1, 13.0f), level.PointOnTrack(1, 12.0f),
                                         level.PointOnTrack(1, 11.0f)};
    spawner.SpawnBallPaintPowerUp(distances, positions, {1}, {{2, 3}}, 1);

    ASSERT_EQ(track.ballList.size(), 5u);
    EXPECT_EQ(level.ChainDistances(1), (std::vector<float>{14.0f, 13.0f, 12.0f, 11.0f, 10.0f}));
    const std::vector<int> colours = level.ChainColours(1);
    EXPECT_EQ(colours[1], colours[2]);
    EXPECT_EQ(colours[2], colours[3]);
    for (int i = 1; i <= 3; ++i) {
        const BallMovement& ball = *track.scriptBallList[static_cast<std::size_t>(i)];
        EXPECT_EQ(ball.gameObject().Tag(), "KuglaNaStazi1");
        EXPECT_EQ(ball.gameObject().transform().Position(), positions[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(ball.hasQuestionMark, i == 2);
        EXPECT_EQ(ball.health, i == 3 ? 4 : 1);
    }
    EXPECT_EQ(spawner.lastSpawnedObject, track.ballList[3]);
    EXPECT_EQ(cannon().materialsInUse.size(), inUse + 3);
    EXPECT_EQ(track.ballsToSpawn, 7);
}

}  // namespace
}  // namespace vortex
