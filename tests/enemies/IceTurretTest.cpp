// The ice turret in a real level scene: its turn-and-fire rhythm, the laser path that moves on with
// every cannon relocation, icing each crossed chain ball once (never black or iced ones), freezing
// the cannon once per beam, skipping a turn while its beam still runs, and the checked reading of
// "iceTurret" items.
#include "support/LevelHarness.h"

#include "chain/BallSpawner.h"
#include "enemies/IceCannonScript.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/LineRenderer.h"
#include "wiring/EventName.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace vortex::test {
namespace {

using Json = nlohmann::json;

std::string TurretLevel(const Json& changes = Json::object()) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/turret_base.json"));
    // The update replaces whole values key by key: a changed "paths" drops the fixture's paths
    // entirely, while keys that are not named keep their fixture values. The empty default changes
    // nothing.
    level["enemies"][0].update(changes);
    return level.dump();
}

IceCannonScript& Turret(LevelHarness& h) {
    GameObject* turret = h.scene().FindIncludingInactive("IceTurret0");
    if (turret == nullptr) {
        ADD_FAILURE() << "no turret";
        // ADD_FAILURE marks the test as failed but lets it run on, and a reference must still be
        // returned, so a blank static script stands in and the caller does not follow a null
        // pointer.
        static IceCannonScript none;
        return none;
    }
    return Require<IceCannonScript>(*turret);
}

// Beams go back to a pool and stay in the scene switched off, so counting by name alone would
// include finished ones; only those active in the hierarchy are on screen.
int ActiveBeams(LevelHarness& h) {
    int n = 0;
    for (const auto& object : h.scene().Objects()) n += object->Name() == "FrostBeam" && object->ActiveInHierarchy();
    return n;
}

TEST(IceCannonScript, TurnsAfterEachWholeSecondWaitAndFiresWhenTheTurnEnds) {
    // maxRandomWait = minRandomWait + 1: every wait is exactly 3 s; the next wait starts with the turn.
    LevelHarness h(TurretLevel());
    // At 10.5 s the third beam, fired at 10 s, is running and the fourth turn, due at 12 s, has
    // not begun, so exactly three of each event are expected.
    h.Seconds(10.5);
    const auto turns = h.events.Of(EventName::TurretTurn);
    const auto beams = h.events.Of(EventName::FrostBeam);
    const std::vector<double> turnTimes{3.0, 6.0, 9.0};
    ASSERT_EQ(turns.size(), turnTimes.size());
    ASSERT_EQ(beams.size(), turnTimes.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_NEAR(turns[i]->time, turnTimes[i], 0.04);
        // The turn itself takes 1 s, and the beam starts when it ends: turns at 3, 6 and 9 s give
        // beams at 4, 7 and 10 s.
        EXPECT_NEAR(beams[i]->time, turnTimes[i] + 1.0, 0.04);
    }
    // The third beam (from 10 s) is on screen; the first two went back to their pool.
    EXPECT_EQ(ActiveBeams(h), 1);
    EXPECT_TRUE(Turret(h).fireLaser);
    // This leads to 12.5 s: the third beam is over, and the turn begun at 12 s will not fire until
    // 13 s, so no beam may be active.
    h.Seconds(2.0);
    EXPECT_EQ(ActiveBeams(h), 0);
    EXPECT_FALSE(Turret(h).fireLaser);
    EXPECT_FALSE(h.scene().FindIncludingInactive("LaserStart0")->ActiveSelf());
}

TEST(IceCannonScript, EachCannonMoveTakesTheNextPathAndThreeMovesComeBackRound) {
    LevelHarness h(TurretLevel());
    IceCannonScript& turret = Turret(h);
    EXPECT_EQ(turret.pathCreatorIndex, 2);
    std::vector<int> used;
    for (int beam = 1; beam <= 4; ++beam) {
        ASSERT_TRUE(h.RunUntil(EventName::TurretTurn, beam, 10.0));
        // The path is fixed when the turn begins, so activeIndex is read here, before the cannon
        // move below shifts pathCreatorIndex for the next beam.
        used.push_back(turret.activeIndex);
        // A move during the turn changes only the next beam's path.
        h.engine.events.Emit(EventName::CannonMoved);
        h.Frames(1);
        EXPECT_EQ(turret.activeIndex, used.back());
    }
    // Each move adds one and wraps after the third path: 2, 0, 1, 2. The fourth move brings the
    // index to 0, as checked next.
    EXPECT_EQ(used, (std::vector<int>{2, 0, 1, 2}));
    EXPECT_EQ(turret.pathCreatorIndex, 0);
}

TEST(IceCannonScript, IcesEachCrossedBallOnceAndNeverABlackOrIcedOne) {
    LevelHarness h(TurretLevel());
    // Balls at x = -2 to 2 on the track (z = 0), which every sweep crosses for many frames.
    std::vector<GameObject*> plain = h.PlaceRun(1, {kRed, kGreen, kBlue, kRed, kGreen}, 13.0f);
    // With distance 15 at x = 0, the black ball stands at x = -4 and the iced one at x = 4, one on
    // each side of the plain run.
    GameObject& black = h.PlaceBall(1, kBlack, 11.0f);
    GameObject& iced = h.PlaceBall(1, kBlue, 19.0f);
    BallSpawner& spawner = Require<BallSpawner>(*h.scene().FindIncludingInactive("Track1"));
    BallMovement& icedMovement = Require<BallMovement>(iced);
    spawner.SpawnIce(spawner.arrayOfIceLevelTransforms[1], 2, icedMovement, iced);

    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 5.0));
    // The fixture's beam is over within 2.5 s, so the counts below cover a whole sweep.
    h.Seconds(2.5);
    // One event for each of the five plain balls, although the beam lies across each of them for
    // many frames.
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 5);
    for (GameObject* ball : plain) {
        const BallMovement& movement = Require<BallMovement>(*ball);
        EXPECT_TRUE(movement.hasIce);
        EXPECT_EQ(movement.health, 2);
    }
    EXPECT_FALSE(Require<BallMovement>(black).hasIce);
    EXPECT_EQ(Require<BallMovement>(black).health, 1);
    // Ice of level 2 means health 3; the beam must not lower it to level one or add to it.
    EXPECT_EQ(icedMovement.health, 3);

    // The next beam finds them all iced and adds nothing.
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 2, 5.0));
    h.Seconds(2.5);
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 5);
    for (GameObject* ball : plain) EXPECT_EQ(Require<BallMovement>(*ball).health, 2);
}

TEST(IceCannonScript, ABeamAcrossTheCannonFreezesItOncePerBeam) {
    LevelHarness h(TurretLevel());
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 5.0));
    h.Seconds(2.5);
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 1);
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 2, 5.0));
    h.Seconds(2.5);
    // The second freeze shows that the once-only rule is renewed with each beam and does not last
    // for the whole level.
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 2);
}

TEST(IceCannonScript, TheBeamIsDrawnFromTheTurretToItsEndWithAScrollingTexture) {
    LevelHarness h(TurretLevel());
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 5.0));
    // Thirty frames are half a second at 60 frames per second, which the scroll offset below
    // relies on.
    h.Frames(30);
    IceCannonScript& turret = Turret(h);
    ASSERT_NE(turret.line, nullptr);
    const LineRenderer& line = *turret.line;
    ASSERT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), (Vector3{0.0f, 0.0f, 8.0f}));
    const Vector3 end = line.GetPosition(1);
    EXPECT_NEAR(end.z, -6.0f, 1e-3f);
    // The end keeps to z = -6 while its x has passed -8, so it is moving along the path.
    EXPECT_GT(end.x, -8.0f);
    // The texture repeats once every 3 units of beam: a beam straight down from z = 8 to z = -6 is
    // 14 long and gives about 4.67. The scale must follow the length or the pattern would stretch
    // as the beam sweeps.
    EXPECT_NEAR(line.textureScale.x, Distance(line.GetPosition(0), end) / 3.0f, 1e-4f);
    // The texture scrolls by 8 per second, so half a second gives -4; the offset is not wrapped
    // back into 0 to 1.
    EXPECT_NEAR(line.textureOffset.x, -30.0f / 60.0f * 8.0f, 1e-3f);
}

TEST(IceCannonScript, ATurnDueWhileTheBeamStillSweepsIsSkipped) {
    // A 1 s wait with a 3.5 s beam: the turns due at 2, 3, 4 and 5 s fall in the turn or the beam.
    LevelHarness h(TurretLevel({{"minRandomWait", 1}, {"maxRandomWait", 2}, {"laserDuration", 3.5}}));
    int mostBeams = 0;
    // Beams are counted after every frame, so even a brief overlap of two would raise the maximum.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        h.Frames(1);
        mostBeams = std::max(mostBeams, ActiveBeams(h));
    }
    const auto turns = h.events.Of(EventName::TurretTurn);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0]->time, 1.0, 0.04);
    // The first beam runs from 2 to 5.5 s. The second turn comes at 6 s, the next regular due
    // time, and not at 5.5 s: skipped turns are dropped, not saved up, and the wait keeps running
    // meanwhile.
    EXPECT_NEAR(turns[1]->time, 6.0, 0.04);
    EXPECT_EQ(h.events.Count(EventName::FrostBeam), 2);
    EXPECT_EQ(mostBeams, 1);
}

TEST(ShooterLevelItems, ABadTurretItemIsLeftOutWithOneLine) {
    struct Case {
        // Each case changes a single key of a working turret, so the refusal can only come from
        // that key. A maxRandomWait of 3 equals the fixture's minimum, which is already too low
        // because it has to be above it.
        Json changes;
        std::string line;
    };
    const Case cases[] = {
        {{{"track", 2}}, "fixture: $.enemies[0].track: expected a whole number from 1 to 1, got 2"},
        {{{"maxRandomWait", 3}}, "fixture: $.enemies[0].maxRandomWait: expected a whole number above minRandomWait, 3, at most 601, got 3"},
        {{{"laserDuration", 0}}, "fixture: $.enemies[0].laserDuration: expected a number above 0 and at most 60, got 0"},
        {{{"paths", Json::array()}}, "fixture: $.enemies[0].paths: expected an array of 1 to 8 path objects, got []"},
        {{{"paths", Json::array({Json::parse(R"({"anchors": [[0, 0]]})")})}},
         "fixture: $.enemies[0].paths[0].anchors: expected an array of 2 to 1000 points [x, z], got [[0,0]]"},
        {{{"pathCreatorIndex", 3}}, "fixture: $.enemies[0].pathCreatorIndex: expected a whole number from 0 to 2, got 3"},
        {{{"position", "top"}}, R"(fixture: $.enemies[0].position: expected [x, z] with two finite numbers from -1000 to 1000, got "top")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LevelHarness h(TurretLevel(c.changes));
        h.ExpectLog(c.line);
        EXPECT_TRUE(h.engine.log.Contains(c.line));
        EXPECT_EQ(h.scene().FindIncludingInactive("IceTurret0"), nullptr);
        // A turret built from the fixture would turn at 3 s, so 5 s of silence confirms that
        // nothing was left running.
        h.Seconds(5.0);
        EXPECT_EQ(h.events.Count(EventName::TurretTurn), 0);
    }
}

TEST(ShooterLevelItems, ATurretWithFewerThanThreePathsStartsOnItsFirst) {
    LevelHarness h(TurretLevel({{"paths", Json::array({Json::parse(R"({"anchors": [[-8, -6], [8, -6]]})")})}}));
    // With one path only index 0 is valid; starting at 2, as with three paths, would point past
    // the end.
    EXPECT_EQ(Turret(h).pathCreatorIndex, 0);
    h.engine.events.Emit(EventName::CannonMoved);
    // A cannon move has no other path to go to, so the index stays at 0 and the turret must still
    // fire.
    EXPECT_EQ(Turret(h).pathCreatorIndex, 0);
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 5.0));
}

}  // namespace
}  // namespace vortex::test
