// Field pick-ups: the wait before each one shrinks as the leading chain nears its hole, one lies on
// the field at a time where the last ball popped, it expires after five seconds, and the heartbeat
// warning is sent once per pass over three quarters of the track.
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "platform/pool/ObjectPool.h"
#include "powerups/PowerSpawner.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace vortex::test {
namespace {

constexpr double kFrame = LevelHarness::kStep;

// The warning flag lives for the whole run of the game; every case starts with it off.
void ResetHeartbeat() { AudioStatus::heartBeatOn = false; }

PowerSpawner& Spawner(LevelHarness& h) { return Require<PowerSpawner>(*h.scene().Find("PowerSpawner")); }

double TimeOf(const LevelHarness& h, std::string_view event, int nth = 0) {
    const auto all = h.events.Of(event);
    return nth < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(nth)]->time : -1.0;
}

/// Runs frames until a pick-up lies on the field (or maxSeconds pass); the game time it appeared.
double RunUntilPickUp(LevelHarness& h, double maxSeconds) {
    PowerSpawner& spawner = Spawner(h);
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
        if (spawner.powerUpExists) return h.engine.time.SceneGameTime();
        h.Frames(1);
    }
    return -1.0;
}

TEST(PowerSpawner, TheWaitShrinksAsTheLeadingChainNearsItsHole) {
    struct Case {
        const char* what;
        float frontDistance;  // of 40 units; < 0: the track holds no ball
        double secondWait;
        int heartbeats;
    };
    const Case cases[] = {{"an empty track counts as at its start", -1.0f, 15.0, 0},
                          {"halfway", 20.0f, 10.0, 0},
                          {"nine tenths of the way", 36.0f, 6.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHeartbeat();
        LevelHarness h(LevelHarness::ReadFixture("powerups/field.json"));
        if (c.frontDistance >= 0.0f) h.PlaceBall(1, kRed, c.frontDistance);
        ASSERT_TRUE(h.RunUntil(EventName::TrackMarkerFinished));
        const double markerDone = TimeOf(h, EventName::TrackMarkerFinished);
        // The balls stand still, so the progress is the same at every measurement.
        GameManager::instance->UpdateBallState(BallState::BallPaused);

        const double appeared = RunUntilPickUp(h, 40.0);
        ASSERT_GT(appeared, 0.0);
        EXPECT_NEAR(appeared - markerDone, 15.0 + c.secondWait, 2.5 * kFrame);
        EXPECT_EQ(h.events.Count(EventName::BallCloseToEnd), c.heartbeats);
    }
}

TEST(PowerSpawner, AnUnshotPickUpExpiresAfterFiveSecondsAndTheNextCycleStarts) {
    ResetHeartbeat();
    LevelHarness h(LevelHarness::ReadFixture("powerups/field.json"));
    const double first = RunUntilPickUp(h, 40.0);
    ASSERT_GT(first, 0.0);
    PowerSpawner& spawner = Spawner(h);
    GameObject* pickUp = spawner.spawnedPowerUp.Get();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->Name(), "BombPowerUp");
    EXPECT_EQ(pickUp->Tag(), "PowerUp");
    ObjectPool& pool = *h.engine.pools.Find("PowerUp");
    EXPECT_EQ(pool.CountSpawned(), 1);

    ASSERT_TRUE(h.RunUntil(EventName::PowerUpActivated, 1, 10.0));
    const double expired = TimeOf(h, EventName::PowerUpActivated);
    EXPECT_GT(expired - first, 5.0);
    EXPECT_LE(expired - first, 5.0 + 2.5 * kFrame);
    EXPECT_FALSE(pickUp->ActiveSelf());
    EXPECT_FALSE(spawner.powerUpExists);
    h.Frames(3);
    EXPECT_EQ(pool.CountSpawned(), 0);
    EXPECT_EQ(h.events.Count(EventName::PowerUpActivated), 1) << "reported once, then removed";

    // The next wait runs from the moment the field emptied: the chain is still at its start.
    const double second = RunUntilPickUp(h, 40.0);
    EXPECT_NEAR(second - expired, 15.0, 2.5 * kFrame);
}

TEST(PowerSpawner, PickUpsAppearWhereTheLastBallPopped) {
    ResetHeartbeat();
    LevelHarness h(LevelHarness::ReadFixture("powerups/field.json"));
    // Before the first pop of the level.
    ASSERT_GT(RunUntilPickUp(h, 40.0), 0.0);
    GameObject* first = Spawner(h).spawnedPowerUp.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().Position(), (Vector3{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(first->transform().Rotation().EulerAngles(), (Vector3{90.0f, 0.0f, 0.0f}));

    // A blue ball in front keeps the track from being cleared; the red run pops behind it.
    const std::vector<GameObject*> run = h.PlaceRun(1, {kRed, kRed, kBlue}, 4.0f);
    h.Hit(*run[0], kRed, h.PointOnTrack(1, 3.0f) + Vector3{0.0f, 0.0f, -0.6f});
    ASSERT_TRUE(h.RunUntil(EventName::SpawnPopParticles, 3, 2.0));
    const auto pops = h.events.Of(EventName::SpawnPopParticles);
    const Vector3 lastPop = std::get<Vector3>(pops.back()->payload.DataGroup().at(0));

    ASSERT_TRUE(h.RunUntil(EventName::PowerUpActivated, 1, 10.0));
    h.Frames(1);
    ASSERT_GT(RunUntilPickUp(h, 40.0), 0.0);
    GameObject* second = Spawner(h).spawnedPowerUp.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().Position(), (Vector3{lastPop.x, 0.5f, lastPop.z}));
}

TEST(PowerSpawner, TheHeartbeatIsSentOnceAndAgainOnlyAfterFallingBelowTheMark) {
    ResetHeartbeat();
    LevelHarness h(LevelHarness::ReadFixture("powerups/field.json"));
    PowerSpawner& spawner = Spawner(h);
    struct Step {
        float progress;
        int sentSoFar;
    };
    // 0.75 itself neither sends nor re-arms.
    const Step steps[] = {{0.74f, 0}, {0.76f, 1}, {0.9f, 1}, {0.75f, 1}, {0.8f, 1},
                          {0.7f, 1},  {0.75f, 1}, {0.76f, 2}, {1.0f, 2}};
    for (const Step& s : steps) {
        spawner.SendEventIfBallCloseToEnd(s.progress);
        EXPECT_EQ(h.events.Count(EventName::BallCloseToEnd), s.sentSoFar) << "at " << s.progress;
    }
    ResetHeartbeat();
}

TEST(PowerSpawner, ProgressIsTheFurthestUnfinishedChain) {
    struct Case {
        const char* what;
        float track1;  // front distance of 60 units; < 0: no ball
        float track2;
        bool track2Finished;
        float progress;
    };
    const Case cases[] = {{"the further chain leads", 30.0f, 45.0f, false, 0.75f},
                          {"a finished track does not count", 30.0f, 45.0f, true, 0.5f},
                          {"an empty unfinished track counts as 0", -1.0f, 15.0f, false, 0.25f},
                          {"no ball anywhere", -1.0f, -1.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelHarness h(LevelHarness::ReadFixture("chain/power_two_tracks.json"));
        if (c.track1 >= 0.0f) h.PlaceBall(1, kRed, c.track1);
        if (c.track2 >= 0.0f) h.PlaceBall(2, kRed, c.track2);
        GameManager::instance->completedManagerList[&h.Track(2)] = c.track2Finished;
        EXPECT_NEAR(Spawner(h).LeadingChainProgress(), c.progress, 1e-5f);
    }
}

TEST(PowerSpawner, ALevelWithoutPickUpsSpawnsNothingButStillLetsTheBallsRoll) {
    ResetHeartbeat();
    LevelHarness h(LevelHarness::ReadFixture("chain/power_two_tracks.json"));
    h.PlaceBall(1, kRed, 55.0f);
    ASSERT_TRUE(h.RunUntil(EventName::TrackMarkerFinished, 2));
    GameManager::instance->UpdateBallState(BallState::BallPaused);
    h.Seconds(40.0);
    EXPECT_FALSE(Spawner(h).powerUpExists);
    EXPECT_EQ(h.engine.pools.Find("PowerUp")->CountSpawned(), 0);
    EXPECT_EQ(h.events.Count(EventName::BallCloseToEnd), 0);

    // Any track's marker finish puts the balls back into motion.
    h.engine.events.SetValue(EventName::TrackMarkerFinished, 2);
    h.engine.events.Emit(EventName::TrackMarkerFinished);
    EXPECT_EQ(GameManager::instance->ballState, BallState::BallMovementPhase);
}

}  // namespace
}  // namespace vortex::test
