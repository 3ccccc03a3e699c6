// Patrolling shooters and their projectiles in a real level scene: the firing rhythm, the flight
// that does not home, freezing the cannon, being shot down (or not), the patrol along open and
// closed paths, the body's single spin, and the checked reading of "patrol" items.
#include "support/SimRun.h"
#include "support/LevelHarness.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/EnemyShooting.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vortex::test {
namespace {

using test::CountInTrace;
using test::RunSim;

using Json = nlohmann::json;

// The shooter fixture with its one enemy changed by the given keys (or its enemies replaced).
std::string ShooterLevel(const Json& changes = Json::object()) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/shooter_base.json"));
    // The merge is shallow: a key given in changes replaces the fixture's whole value, so a new
    // "path" replaces the old path object entirely, while keys not named keep their fixture
    // values. The default empty object leaves the enemy as the fixture has it.
    level["enemies"][0].update(changes);
    return level.dump();
}

// Swaps the whole array instead of merging, so an item's place in enemies is the index that shows
// up in "$.enemies[i]" log lines and in the names of the built objects.
std::string LevelWithEnemies(const Json& enemies) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/shooter_base.json"));
    level["enemies"] = enemies;
    return level.dump();
}

// Looks up inactive objects too. On a miss it records a non-fatal failure and hands back the
// scene's first object, so callers always get a valid reference; checks made on it after that
// failure mean nothing. The scene must hold at least one object.
GameObject& Find(LevelHarness& h, std::string_view name) {
    GameObject* found = h.scene().FindIncludingInactive(name);
    if (found == nullptr) {
        ADD_FAILURE() << "no object " << name;
        return *h.scene().Objects().front();
    }
    return *found;
}

// The projectile of the most recent "FiredOnPlayer".
GameObject& LastProjectile(LevelHarness& h) {
    // Needs at least one shot before the call; without one the test is marked failed and the
    // scene's first object stands in, as in Find.
    GameObject* shot = h.engine.events.GetObject(EventName::FiredOnPlayer);
    if (shot == nullptr) {
        ADD_FAILURE() << "nothing fired";
        return *h.scene().Objects().front();
    }
    return *shot;
}

// A cannon ball standing still at a point, fired or not, as if in flight there.
GameObject& PlaceCannonBall(LevelHarness& h, Vector3 at, bool fired) {
    Cannon& cannon = Require<Cannon>(Find(h, "Top"));
    GameObject& ball = h.engine.pools.Find("Djule")->Spawn(*cannon.canBallPattern, at, Quaternion::Identity());
    CanBall& flight = Require<CanBall>(ball);
    // A target equal to its position and a speed of zero keep the ball where it is, so the enemy's
    // shot has to come to it and the meeting point is known.
    flight.targetCanBall = at;
    flight.speedCanBall = 0.0f;
    flight.firedCanBall = fired;
    return ball;
}

TEST(EnemyShooting, FiresAtOnceThenAfterEachRandomPausePlusTheFixedPause) {
    // Equal bounds turn the random pause into exactly 1 second, which makes the whole rhythm
    // predictable.
    LevelHarness h(ShooterLevel({{"minShootTime", 1}, {"maxShootTime", 1}}));
    h.Seconds(12.0);
    // The first gap is the random pause alone, 0 to 1. Later gaps are 3.5, the 1 second pause plus
    // a fixed 2.5. The next shot would fall at 15, beyond the 12 seconds simulated, so exactly
    // five are expected.
    const std::vector<double> expected{0.0, 1.0, 4.5, 8.0, 11.5};
    const auto shots = h.events.Of(EventName::FiredOnPlayer);
    ASSERT_EQ(shots.size(), expected.size());
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i]->time, expected[i], 0.04) << "shot " << i;
}

TEST(EnemyShooting, RandomPausesStayWithinTheirBoundsAndStandStillWhilePaused) {
    LevelHarness h(ShooterLevel({{"minShootTime", 0.5}, {"maxShootTime", 1.5}, {"projectileWaitTime", 1}}), 7);
    h.Seconds(30.0);
    const auto shots = h.events.Of(EventName::FiredOnPlayer);
    // Holds for any random sequence: the second shot comes by 1.5 s and each later one within 2.5
    // s, so 11 more fit by 29 s and at least 13 are fired. It also keeps the loop below from
    // passing on an empty list.
    ASSERT_GT(shots.size(), 10u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i]->time - shots[i - 1]->time;
        const double fixed = i == 1 ? 0.0 : 1.0;  // the opening shot has no fixed pause after it
        EXPECT_GE(gap, fixed + 0.5 - 0.02);
        EXPECT_LE(gap, fixed + 1.5 + 0.02);
    }

    const int before = h.events.Count(EventName::FiredOnPlayer);
    h.engine.routines.PauseAll();
    // The longest gap is 2.5 seconds, so ten seconds would bring several shots if the rhythm ran
    // on.
    h.Seconds(10.0);
    EXPECT_EQ(h.events.Count(EventName::FiredOnPlayer), before);
}

TEST(EnemyProjectile, FliesAtFiveUnitsPerSecondInThePlayfieldPlaneAndFreezesTheCannonOnce) {
    LevelHarness h(ShooterLevel());
    // No time is stepped first, so this relies on the opening shot being fired by the time the
    // harness is built.
    GameObject& shot = LastProjectile(h);
    EXPECT_EQ(shot.Name().find("CanBall"), std::string::npos);
    const Vector3 start = shot.transform().Position();
    h.Seconds(1.0);
    // The shot flies towards negative z: after one second at speed 5, z is 5 lower while x and y
    // stay at 0.
    EXPECT_NEAR(shot.transform().Position().z, start.z - 5.0f, 0.01f);
    EXPECT_NEAR(shot.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shot.transform().Position().y, 0.0f);

    ASSERT_TRUE(h.RunUntil(EventName::FreezePlayer, 1, 3.0));
    EXPECT_FALSE(shot.ActiveInHierarchy());
    // The flag has to drop along with the object, so a spent shot is not left marked as in flight.
    EXPECT_FALSE(Require<EnemyProjectile>(shot).firedCanBall);
    EXPECT_TRUE(Require<Cannon>(Find(h, "Top")).stopInputBecauseFreeze);
    // Long enough for the freeze to run out, so one freeze must be matched by one unfreeze and the
    // input flag must be down again.
    h.Seconds(2.6);
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 1);
    EXPECT_EQ(h.events.Count(EventName::UnfreezePlayer), 1);
    EXPECT_FALSE(Require<Cannon>(Find(h, "Top")).stopInputBecauseFreeze);
}

TEST(EnemyProjectile, KeepsItsDirectionWhenTheCannonMovesAndLeavesTheView) {
    LevelHarness h(ShooterLevel());
    GameObject& shot = LastProjectile(h);
    // One frame of flight comes before the cannon is moved, so the shot has set off towards the
    // old place. A homing shot would turn towards x = 6 and freeze the cannon there.
    h.Frames(1);
    Find(h, "Top").transform().SetPosition({6.0f, 0.0f, -5.0f});
    h.Seconds(4.0);
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 0);
    EXPECT_FALSE(shot.ActiveInHierarchy());
    // Being inactive is not enough: the shot must also be handed back to its pool, or it would
    // still count as spawned.
    EXPECT_FALSE(h.engine.pools.Find("Djule")->IsSpawned(shot));
}

TEST(EnemyProjectile, OnlyABreakableOneIsShotDownAndOnlyByABallInFlight) {
    struct Case {
        const char* what;
        bool breakable;
        bool ballFired;
        bool shotDown;
    };
    // Each of the two conditions is dropped once while the other holds, which shows that both are
    // needed.
    const Case cases[] = {{"breakable, ball in flight", true, true, true},
                          {"breakable, ball not fired", true, false, false},
                          {"non-breakable, ball in flight", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelHarness h(ShooterLevel({{"breakable", c.breakable}}));
        GameObject& shot = LastProjectile(h);
        EXPECT_EQ(shot.CompareTag("NonBreakableProjectile"), !c.breakable);
        // The ball stands on x = 0, the line the shot flies along, so the two meet before the shot
        // can reach the cannon.
        GameObject& ball = PlaceCannonBall(h, {0.0f, 0.0f, 1.0f}, c.ballFired);
        h.Seconds(4.0);
        EXPECT_EQ(h.events.Count(EventName::IceBreak), c.shotDown ? 1 : 0);
        // Shot down, it never reaches the cannon; otherwise it flies on and freezes it.
        EXPECT_EQ(h.events.Count(EventName::FreezePlayer), c.shotDown ? 0 : 1);
        // The shot is gone either way, by the ball or by hitting the cannon; only a ball that shot
        // it down goes with it.
        EXPECT_FALSE(shot.ActiveInHierarchy());
        EXPECT_EQ(ball.ActiveInHierarchy(), !c.shotDown);
        if (c.shotDown) {
            EXPECT_FALSE(Require<CanBall>(ball).firedCanBall);
        } else {
            EXPECT_EQ(Require<CanBall>(ball).firedCanBall, c.ballFired);
        }
    }
}

TEST(EnemyProjectile, ShotDownLeavesAnIceShatterWhereItWas) {
    LevelHarness h(ShooterLevel());
    PlaceCannonBall(h, {0.0f, 0.0f, 1.0f}, true);
    ASSERT_TRUE(h.RunUntil(EventName::IceBreak, 1, 3.0));
    // Read after the break, from the position the shot itself keeps. Only x and z are used below,
    // as the shatter is expected at height 0.
    const Vector3 at = Require<EnemyProjectile>(LastProjectile(h)).vektorPozicije;
    int shatters = 0;
    for (const auto& object : h.scene().Objects()) {
        // Inactive objects of that name are skipped, so only a shatter actually on show counts.
        if (object->Name() != "IceShatter" || !object->ActiveInHierarchy()) continue;
        ++shatters;
        EXPECT_EQ(object->transform().Position(), (Vector3{at.x, 0.0f, at.z}));
    }
    EXPECT_EQ(shatters, 1);
}

TEST(EnemyPatrol, LoopsAClosedPathAndJumpsBackToTheStartOfAnOpenOne) {
    struct Case {
        const char* what;
        Json path;
        float seconds;
        Vector3 expected;
    };
    // Anchors are [x, z] pairs, so [0, 5] is the point (0, 0, 5). At speed 2, 1.5 seconds cover 3
    // units and end at x = 3. A time of 0 stands for one full lap, worked out in the loop.
    const Case cases[] = {
        // Open, 4 units long at 2 units per second: 5 units in, the enemy is 1 unit from the start.
        {"open, before the end", Json::parse(R"({"anchors": [[0, 5], [4, 5]]})"), 1.5f, {3.0f, 0.0f, 5.0f}},
        {"open, past the end", Json::parse(R"({"anchors": [[0, 5], [4, 5]]})"), 2.5f, {1.0f, 0.0f, 5.0f}},
        {"closed, a full lap", Json::parse(R"({"anchors": [[0, 5], [4, 5], [4, 1], [0, 1]], "closed": true})"),
         0.0f, {0.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelHarness h(ShooterLevel({{"path", c.path}, {"speed", 2}, {"shoots", false}}));
        GameObject& enemy = Find(h, "EnemyShooter0");
        EXPECT_EQ(enemy.GetComponent<EnemyShooting>(), nullptr);
        float seconds = c.seconds;
        // The lap time comes from the built path's own length; the divisor must stay equal to the
        // "speed" given above.
        if (seconds == 0.0f) seconds = Require<PathCreator>(enemy).path.Length() / 2.0f;
        // A lap need not be a whole number of frames. Rounding is off by at most half a frame, 2 /
        // 120 or about 0.017 units, which still fits the 0.02 tolerance.
        h.Frames(static_cast<int>(std::lround(seconds * 60.0f)));
        EXPECT_NEAR(Distance(enemy.transform().Position(), c.expected), 0.0f, 0.02f);
        // The patrol moves the enemy without turning it.
        EXPECT_TRUE(enemy.transform().Rotation() == Quaternion::Identity());
    }
}

TEST(EnemyRotate, SwitchingTheBodyOffAndOnKeepsExactlyOneSpin) {
    LevelHarness h(ShooterLevel({{"shoots", false}}));
    GameObject& body = Find(h, "EnemyBody0");
    // The count before any switching is the baseline: a spin added or lost by a switch would
    // change it.
    const int tweens = h.engine.tweens.ActiveCount();
    h.Frames(30);
    // Each round lets one frame pass with the body off. Those three frames count towards the 90
    // below, so the spin must neither stop nor restart: a restart at the last switch would leave
    // it only 57 frames in.
    for (int i = 0; i < 3; ++i) {
        body.SetActive(false);
        h.Frames(1);
        body.SetActive(true);
    }
    EXPECT_EQ(h.engine.tweens.ActiveCount(), tweens);
    // 3 seconds a turn, linear: at 1.5 s the body is halfway round and halfway tilted.
    h.Frames(90 - 30 - 3);
    EXPECT_TRUE(body.transform().Rotation() == Quaternion::Euler(45.0f, 180.0f, 0.0f))
        << body.transform().EulerAngles().x << " " << body.transform().EulerAngles().y;
    // It loops: one full turn later it stands the same way again.
    h.Seconds(3.0);
    EXPECT_TRUE(body.transform().Rotation() == Quaternion::Euler(45.0f, 180.0f, 0.0f));
}

TEST(ShooterLevelItems, ABadPatrolItemIsLeftOutWithOneLineAndTheRestIsBuilt) {
    struct Case {
        Json item;
        std::string line;
    };
    const Json good = Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [1, 5]]}})");
    const Case cases[] = {
        {Json::parse(R"({"type": "patrol"})"),
         R"(fixture: $.enemies[0].path: expected a path object {"anchors": [[x, z], ...]}, got nothing)"},
        {Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [1, 5]]}, "speed": "fast"})"),
         R"(fixture: $.enemies[0].speed: expected a number from -50 to 50, got "fast")"},
        {Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [1, 5]]}, "sped": 1})"),
         R"(fixture: $.enemies[0].sped: expected a known key (type, path, speed, )"},
        {Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [1, 5]]}, "minShootTime": 3,
                         "maxShootTime": 2})"),
         "fixture: $.enemies[0].maxShootTime: expected a number from minShootTime, 3, to 600, got 2"},
        {Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [0, 5]]}})"),
         "fixture: $.enemies[0].path.anchors: expected at least 2 distinct points, got [[0,5],[0,5]]"},
        {Json::parse(R"({"type": "patrol", "path": {"anchors": [[0, 5], [1, 5e9]]}})"),
         "fixture: $.enemies[0].path.anchors[1]: expected [x, z] with two finite numbers from -1000 to 1000"},
        {Json::parse(R"({"type": "dragon"})"), R"(fixture: $.enemies[0].type: expected "patrol" or "iceTurret", got "dragon")"},
        {Json::parse(R"({"path": {}})"), R"(fixture: $.enemies[0].type: expected "patrol" or "iceTurret", got nothing)"},
        {Json(7), R"(fixture: $.enemies[0]: expected an enemy object {"type": "patrol" or "iceTurret", ...}, got 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad item goes first, so a reader that gave up at the first fault would never build
        // the good one. The good one keeps its array index and is named EnemyShooter1, though it
        // is the only shooter built.
        LevelHarness h(LevelWithEnemies(Json::array({c.item, good})));
        h.ExpectLog(c.line);
        // Some expected lines stop early, such as the one for "sped", which ends inside the list
        // of known keys, so this has to match part of a log line.
        EXPECT_TRUE(h.engine.log.Contains(c.line));
        EXPECT_EQ(h.scene().FindIncludingInactive("EnemyShooter0"), nullptr);
        EXPECT_NE(h.scene().FindIncludingInactive("EnemyShooter1"), nullptr);
        // The good shooter still fires its opening shot.
        EXPECT_EQ(h.events.Count(EventName::FiredOnPlayer), 1);
    }
}
TEST(ShooterSampleLevel, TheBotWinsItUnderFireAndFrostBeams) {
    const std::string level = std::string(VORTEX_TEST_DATA_DIR) + "/enemies/sample_shooter_level.json";
    // Three seeds, so the win does not hang on one lucky random sequence.
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const std::string trace =
            RunSim("--level-file " + level + " --bot --seconds 300 --seed " + std::to_string(seed) + " --trace -");
        EXPECT_EQ(CountInTrace(trace, "LevelWon"), 1);
        EXPECT_EQ(CountInTrace(trace, "LevelLost"), 0);
        // At least three of each, so a win in a level where the enemies hardly act does not pass.
        EXPECT_GT(CountInTrace(trace, "FiredOnPlayer"), 2);
        EXPECT_GT(CountInTrace(trace, "FrostBeam"), 2);
        EXPECT_GT(CountInTrace(trace, "FreezePlayer"), 2);
    }
}

}  // namespace
}  // namespace vortex::test
