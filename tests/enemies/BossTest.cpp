// The boss: shots and lightning hurt it unless its shield is up, its health bar steps down, its death
// pops the whole chain and ends the level, and its frost laser ices chain balls once each and
// freezes the cannon it crosses. Last, the bot beats a whole boss level in vortex-sim.
#include "support/SimRun.h"
#include "support/LevelHarness.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "chain/BallSpawner.h"
#include "enemies/BossAnimationScript.h"
#include "enemies/BossHealthBar.h"
#include "enemies/BossShootLaser.h"
#include "level/GameManager.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "wiring/EventName.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vortex::test {
namespace {

using test::CountInTrace;
using test::RunSim;

using Json = nlohmann::json;

// The boss fixtures show 32 pixels per unit around the origin; the cannon stands at (0, -5), the
// boss at (0, 2) with radius 1, the track along z = 8 from x = -18 (distance 0) to x = 18.
constexpr Vector2 kTouchAboveCannon{640.0f, 456.0f};

std::string Fixture(const std::string& name, const std::function<void(Json&)>& patch = {}) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/" + name));
    if (patch) patch(level);
    return level.dump();
}

struct Boss {
    explicit Boss(LevelHarness& h) : object(*h.scene().FindIncludingInactive("Boss1")) {}
    GameObject& object;
    BossAnimationScript& animation() { return Require<BossAnimationScript>(object); }
    BossHealthBar& health() { return Require<BossHealthBar>(object); }
    BossShootLaser& laser() { return Require<BossShootLaser>(object); }
    Material& material() { return *Require<Renderer>(object).material; }
};

// A fired shot straight up from the cannon; it meets the boss about 0.35 s later.
void Shoot(LevelHarness& h) {
    h.engine.input.PressPointer(kTouchAboveCannon);
    h.Frames(1);
}

void HitAndWait(LevelHarness& h, double seconds) {
    h.engine.events.Emit(EventName::HitBoss);
    h.Seconds(seconds);
}

TEST(Boss, ASecondShotWithinTheShieldOnlyBouncesOffAndTheShotsAreUsedUp) {
    LevelHarness h(Fixture("boss_field.json"));
    h.PlaceRun(1, {kRed, kGreen, kBlue}, 2.0f);
    h.Frames(2);
    Boss boss(h);
    Cannon& cannon = Require<Cannon>(*h.scene().Find("Top"));

    GameObject* first = cannon.nextCanBallToFire;
    Shoot(h);
    ASSERT_TRUE(h.RunUntil(EventName::HitBoss, 1, 2.0));
    EXPECT_FALSE(Require<CanBall>(*first).firedCanBall);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(boss.health().bossHealth, 2);
    EXPECT_TRUE(boss.animation().shieldsActive);
    EXPECT_TRUE(boss.animation().shieldObject->ActiveSelf());
    // The hit flash: both switches on for 0.1 s, then off again.
    h.Frames(1);
    EXPECT_TRUE(boss.material().IsKeywordEnabled("HITEFFECT_ON"));
    EXPECT_TRUE(boss.material().IsKeywordEnabled("SHAKEUV_ON"));
    h.Seconds(0.15);
    EXPECT_FALSE(boss.material().IsKeywordEnabled("HITEFFECT_ON"));
    EXPECT_FALSE(boss.material().IsKeywordEnabled("SHAKEUV_ON"));

    Shoot(h);
    ASSERT_TRUE(h.RunUntil(EventName::HitBoss, 2, 2.0));
    EXPECT_EQ(h.events.Count(EventName::HitShield), 1);
    EXPECT_EQ(h.events.Count(EventName::BossTookDamage), 1);
    EXPECT_EQ(boss.health().bossHealth, 2);

    // Once the shield is down again a shot costs health once more.
    h.Seconds(1.0);
    EXPECT_FALSE(boss.animation().shieldsActive);
    EXPECT_FALSE(boss.animation().shieldObject->ActiveSelf());
    Shoot(h);
    ASSERT_TRUE(h.RunUntil(EventName::HitBoss, 3, 2.0));
    EXPECT_EQ(h.events.Count(EventName::BossTookDamage), 2);
    EXPECT_EQ(boss.health().bossHealth, 1);
    EXPECT_EQ(h.events.Count(EventName::CanBallHit), 0);
}

TEST(Boss, ALightningRayThroughTwoBossCollidersCostsOneHealthAndTheShieldTakesTheOther) {
    LevelHarness h(Fixture("boss_field.json"));
    GameObject& ball = h.PlaceBall(1, kRed, 30.0f);
    h.Frames(2);
    Boss boss(h);
    // One entry per collider the ray crossed, in the ray's order; the chain ball is not the boss's.
    const std::vector<GameObject*> struck{&boss.object, &ball, &boss.object};
    h.engine.events.SetValue(EventName::LightiningHit, struck);
    h.engine.events.Emit(EventName::LightiningHit);
    EXPECT_EQ(h.events.Names({EventName::HitBoss, EventName::BossTookDamage, EventName::HitShield}),
              (std::vector<std::string>{"HitBoss", "BossTookDamage", "HitBoss", "HitShield"}));
    EXPECT_EQ(boss.health().bossHealth, 2);
}

TEST(Boss, TheHealthBarStepsDownAndVanishesAndDeathIsAnnouncedOnce) {
    LevelHarness h(Fixture("boss_field.json"));
    h.PlaceRun(1, {kRed, kGreen}, 2.0f);
    h.Frames(2);
    Boss boss(h);
    BossHealthBar& health = boss.health();
    ASSERT_FLOAT_EQ(health.maxHealth, 3.0f);
    const float steps[] = {2.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    for (float share : steps) {
        HitAndWait(h, 1.2);  // past the shield
        EXPECT_NEAR(health.bar->LocalScale().x, share, 1e-5f);
    }
    EXPECT_EQ(health.bossHealth, 0);
    EXPECT_NEAR(health.barObject->LocalScale().x, 0.0f, 1e-5f);
    EXPECT_NEAR(health.barObject->LocalScale().z, 0.0f, 1e-5f);
    // Hits after death change nothing.
    HitAndWait(h, 0.5);
    EXPECT_EQ(h.events.Count(EventName::BossDied), 1);
    EXPECT_EQ(h.events.Count(EventName::BossTookDamage), 3);
    EXPECT_EQ(health.bossHealth, 0);
}

TEST(Boss, DeathPopsTheWholeChainStopsTheFeedAndEndsTheLevelAfterTheFade) {
    LevelHarness h(Fixture("boss_field.json"));
    h.PlaceRun(1, {kRed, kGreen, kBlue, kRed, kGreen}, 2.0f);
    h.Frames(2);
    BallManager& track = h.Track(1);
    track.PodesavanjePozicijaIBrzina();
    // Balls are still to come: the track cannot report its own victory when it empties.
    track.ballsToSpawn = 9;
    Boss boss(h);
    boss.health().bossHealth = 1;

    h.engine.events.Emit(EventName::HitBoss);
    EXPECT_EQ(h.events.Count(EventName::BossDied), 1);
    EXPECT_EQ(h.events.Count(EventName::SpawnPopParticles), 5);
    EXPECT_TRUE(track.ballList.empty());
    EXPECT_EQ(track.ballsToSpawn, 0);
    EXPECT_TRUE(boss.animation().detonate->ActiveSelf());
    EXPECT_FALSE(boss.animation().shieldObject->ActiveSelf());
    EXPECT_TRUE(boss.material().IsKeywordEnabled("FADE_ON"));
    const long long diedAt = h.events.Of(EventName::BossDied).front()->frame;

    ASSERT_TRUE(h.RunUntil(EventName::FinishedBossLevel, 1, 2.0));
    const long long finishedAt = h.events.Of(EventName::FinishedBossLevel).front()->frame;
    // 0.4 s of frames of 1/60 s, give or take the rounding of the summed steps.
    EXPECT_NEAR(static_cast<double>(finishedAt - diedAt), 24.0, 1.0);
    EXPECT_NEAR(boss.material().GetFloat("_FadeAmount"), 1.0f, 0.05f);
    EXPECT_FALSE(boss.object.ActiveSelf());
    EXPECT_EQ(h.events.Names({EventName::FinishedBossLevel, EventName::LevelWon, EventName::ShowVictoryScreen}),
              (std::vector<std::string>{"FinishedBossLevel", "LevelWon", "ShowVictoryScreen"}));
    // The victory panel holds the won level paused.
    EXPECT_EQ(GameManager::instance->gameState, GameState::Paused);
    h.Seconds(2.0);
    EXPECT_EQ(h.events.Count(EventName::LevelWon), 1);
    EXPECT_EQ(h.events.Count(EventName::PobedaNaOvomMenadzeru), 0);
    EXPECT_TRUE(track.ballList.empty());
}

// ---- the frost laser ----

TEST(BossLaser, TheSweepIcesEachPlainBallItCrossesOnceAndSkipsBlackAndIcedBalls) {
    // Lasers 3 s apart, so this one has ended well before the next.
    LevelHarness h(Fixture("boss_laser.json", [](Json& j) {
        j["bosses"][0]["minRandomWait"] = 3;
        j["bosses"][0]["maxRandomWait"] = 3;
    }));
    // From the rear (x = -3) to the front (x = 4): the sweep runs from x = 4 over the balls behind.
    std::vector<GameObject*> run = h.PlaceRun(1, {kRed, kGreen, kBlack, kBlue, kRed, kGreen, kBlue, kRed}, 15.0f);
    BallManager& track = h.Track(1);
    BallSpawner& spawner = *track.ballSpawner;
    BallMovement& iced = Require<BallMovement>(*run[5]);
    spawner.SpawnIce(spawner.arrayOfIceLevelTransforms[1], 2, iced, *run[5]);
    track.PodesavanjePozicijaIBrzina();

    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 3.5));
    Boss boss(h);
    EXPECT_TRUE(boss.laser().fireLaser);
    EXPECT_TRUE(boss.laser().laserStart->ActiveSelf());
    EXPECT_FLOAT_EQ(boss.laser().direction, -1.0f);
    // The laser lasts laserDuration (1 s), then its beam goes back to the pool.
    int frames = 0;
    while (boss.laser().fireLaser && frames < 120) {
        h.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_FALSE(boss.laser().laserStart->ActiveSelf());
    EXPECT_EQ(h.engine.pools.Find("SFX")->CountSpawned(), 0);

    int plain = 0;
    for (GameObject* ball : run) {
        const BallMovement& m = Require<BallMovement>(*ball);
        if (ball == run[2]) {
            EXPECT_FALSE(m.hasIce) << "black ball";
        } else if (ball == run[5]) {
            EXPECT_EQ(m.health, 3) << "already iced";
        } else {
            EXPECT_TRUE(m.hasIce) << ball->Name();
            EXPECT_EQ(m.health, 2);
            ++plain;
        }
    }
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), plain);
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 0);
}

TEST(BossLaser, ABeamRestingOnOneBallIcesItOnce) {
    // A still chain, so the beam's end stays on the front ball's centre.
    LevelHarness h(Fixture("boss_laser.json", [](Json& j) {
        j["bosses"][0]["laserDistance"] = 0;
        j["tracks"][0]["BallManager"]["refSpeed"] = 0.01;
    }));
    std::vector<GameObject*> run = h.PlaceRun(1, {kRed, kGreen, kBlue}, 20.0f);
    h.Track(1).PodesavanjePozicijaIBrzina();
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 2.5));
    h.Seconds(1.1);
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 1);
    EXPECT_TRUE(Require<BallMovement>(*run.back()).hasIce);
    EXPECT_FALSE(Require<BallMovement>(*run.front()).hasIce);
}

TEST(BossLaser, TwoLasersInARowEachSweepTheFullDistanceFromTheFrontBallAtTheirStart) {
    // A pause of 1 s after each start: each laser begins in the frame in which the last one ends.
    LevelHarness h(Fixture("boss_laser.json"));
    h.PlaceRun(1, {kRed, kGreen, kBlue, kRed}, 16.0f);
    h.Track(1).PodesavanjePozicijaIBrzina();
    Boss boss(h);
    BossShootLaser& laser = boss.laser();
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 2.5));
    std::vector<float> sweeps;
    for (int k = 1; k <= 2; ++k) {
        const Vector3 start = laser.firstPos;
        EXPECT_NEAR(start.x, h.Track(1).ballList[0]->transform().Position().x, 0.05f);
        // Where the beam's end stood in the laser's last frame, just before the next one starts.
        float last = laser.xLaser;
        for (int frames = 0; h.events.Count(EventName::FrostBeam) == k && frames < 200; ++frames) {
            last = laser.xLaser;
            h.Frames(1);
        }
        ASSERT_EQ(h.events.Count(EventName::FrostBeam), k + 1);
        sweeps.push_back(std::fabs(last - start.x));
    }
    const auto beams = h.events.Of(EventName::FrostBeam);
    EXPECT_NEAR(static_cast<double>(beams[1]->frame - beams[0]->frame), 60.0, 1.0);
    EXPECT_NEAR(sweeps[0], 10.0f, 1e-3f);
    EXPECT_NEAR(sweeps[1], 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(laser.laserDistance, 10.0f);
    // One beam at a time: the last one went back to the pool when the next came out.
    EXPECT_EQ(h.engine.pools.Find("SFX")->CountSpawned(), 1);
}

TEST(BossLaser, ABeamAcrossTheCannonFreezesThePlayerOnEveryFrameItLiesThere) {
    // The beam's end runs along z = -5, the cannon's row, from x = 4 to x = -6.
    LevelHarness h(Fixture("boss_laser.json", [](Json& j) { j["bosses"][0]["zLaserOffset"] = -13; }));
    h.PlaceRun(1, {kRed, kGreen, kBlue}, 20.0f);
    h.Track(1).PodesavanjePozicijaIBrzina();
    ASSERT_TRUE(h.RunUntil(EventName::FrostBeam, 1, 2.5));
    h.Seconds(1.1);
    EXPECT_GT(h.events.Count(EventName::FreezePlayer), 1);
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 0);
}

TEST(BossLaser, WithoutABallTheLaserWaitsAndWithOneBallItSweepsAlongThePath) {
    LevelHarness empty(Fixture("boss_laser.json"));
    empty.Seconds(3.5);
    EXPECT_EQ(empty.events.Count(EventName::FrostBeam), 0);
    EXPECT_EQ(empty.engine.pools.Find("SFX")->CountSpawned(), 0);

    // A lone ball at x = 4 rolling towards +x: the point one ball behind it stands for the second ball.
    LevelHarness single(Fixture("boss_laser.json"));
    GameObject& ball = single.PlaceBall(1, kRed, 22.0f);
    single.Track(1).PodesavanjePozicijaIBrzina();
    ASSERT_TRUE(single.RunUntil(EventName::FrostBeam, 1, 2.5));
    Boss boss(single);
    EXPECT_FLOAT_EQ(boss.laser().direction, -1.0f);
    single.Seconds(1.1);
    EXPECT_TRUE(Require<BallMovement>(ball).hasIce);
}
TEST(BossLevel, TheBotBeatsTheSampleBossLevel) {
    const std::string level = std::string(VORTEX_TEST_DATA_DIR) + "/enemies/sample_boss_level.json";
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        const std::string trace =
            RunSim("--level-file " + level + " --bot --seconds 300 --seed " + std::to_string(seed) + " --trace -");
        EXPECT_EQ(CountInTrace(trace, "LevelWon"), 1);
        EXPECT_EQ(CountInTrace(trace, "LevelLost"), 0);
        EXPECT_EQ(CountInTrace(trace, "BossDied"), 1);
        EXPECT_EQ(CountInTrace(trace, "FinishedBossLevel"), 1);
        EXPECT_GT(CountInTrace(trace, "FrostBeam"), 0);
    }
}

}  // namespace
}  // namespace vortex::test
