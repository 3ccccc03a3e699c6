// Ice on a real track: shots take a level off at a time with the overlay following the level, and
// the power-ups' clean-up strips all of it.
#include "support/LevelHarness.h"

#include "chain/BallIceHandler.h"
#include "chain/BallSpawner.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;


class BallIceHandlerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/special_straight.json")};
    BallManager& track = level.Track(1);
    BallIceHandler& ice = test::Require<BallIceHandler>(track.gameObject());

    void PutIce(GameObject* ball, int levelOfIce) {
        const Prefab* overlay = track.ballSpawner->arrayOfIceLevelTransforms[static_cast<std::size_t>(levelOfIce - 1)];
        track.ballSpawner->SpawnIce(overlay, levelOfIce, test::Require<BallMovement>(*ball), *ball);
    }
    bool IsOut(const GameObject* overlay) {
        const ObjectPool* pool = level.engine.pools.Find(track.icePoolName);
        return pool && overlay && pool->IsSpawned(*overlay);
    }
};

TEST_F(BallIceHandlerTest, LevelThreeIceTakesThreeShotsAndTheOverlayFollowsEachLevel) {
    // The shatter effect is decoration the level may or may not provide; give it one to count.
    if (!ice.iceShatterParticle) ice.iceShatterParticle = &level.scene().CreatePrefab("IceShatter", "Untagged", {});
    ObjectPool& effects = level.engine.pools.GetOrCreate(level.scene(), "SFX");

    // From the front: red, green with level-3 ice, red. Shots of other colours land in front of the
    // green (on its +x side) and never make a run of three.
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kRed}, 10.0f);
    GameObject& iced = *balls[1];
    BallMovement& movement = test::Require<BallMovement>(iced);
    PutIce(&iced, 3);
    track.PodesavanjePozicijaIBrzina();
    ASSERT_EQ(movement.health, 4);

    struct Step {
        int shotColour;
        int healthAfter;
        const char* overlayAfter;  // nullptr: no ice left
    };
    const Step steps[] = {{kBlue, 3, "IceLevel2"}, {kRed, 2, "IceLevel1"}, {kBlue, 1, nullptr}};
    int shots = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++shots);
        GameObject* before = movement.childIce;
        const int effectsBefore = effects.CountSpawned();
        const Vector3 at = iced.transform().Position();
        level.Hit(iced, step.shotColour, at + Vector3{0.4f, 0.0f, 0.8f});
        EXPECT_EQ(effects.CountSpawned(), effectsBefore + 1);  // the shatter shows at the hit
        level.Seconds(0.4);  // the shot settles and the shatter (0.3 s) has gone back to its pool

        EXPECT_EQ(level.events.Count(EventName::IceBreak), shots);
        EXPECT_EQ(movement.health, step.healthAfter);
        EXPECT_FALSE(IsOut(before));
        EXPECT_EQ(effects.CountSpawned(), effectsBefore);
        if (step.overlayAfter) {
            EXPECT_TRUE(movement.hasIce);
            ASSERT_NE(movement.childIce, nullptr);
            EXPECT_EQ(movement.childIce->Name(), step.overlayAfter);
            EXPECT_TRUE(IsOut(movement.childIce));
        } else {
            EXPECT_FALSE(movement.hasIce);
            EXPECT_EQ(movement.childIce, nullptr);
        }
    }
    // Every shot was inserted, iced ball or not, and nothing popped.
    EXPECT_EQ(track.ballList.size(), 6u);
    EXPECT_EQ(level.events.Count(EventName::SpawnPopParticles), 0);
    EXPECT_FALSE(ice.BallHasIceCheckAndReduce(track.FindIndexOfBall(&iced)));
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 3);
}

TEST_F(BallIceHandlerTest, CompleteDespawnStripsEveryLevelSilently) {
    const auto balls = level.PlaceRun(1, {kRed, kGreen, kBlue}, 10.0f);
    PutIce(balls[0], 4);
    PutIce(balls[2], 2);
    const GameObject* rearOverlay = test::Require<BallMovement>(*balls[0]).childIce;
    const GameObject* frontOverlay = test::Require<BallMovement>(*balls[2]).childIce;

    ice.DespawnIcePaintOrReverse({0, 1, 2, 7});  // 7 is no ball: logged and skipped

    for (const BallMovement* ball : track.scriptBallList) {
        EXPECT_FALSE(ball->hasIce);
        EXPECT_EQ(ball->health, 1);
        EXPECT_EQ(ball->childIce, nullptr);
    }
    EXPECT_FALSE(IsOut(rearOverlay));
    EXPECT_FALSE(IsOut(frontOverlay));
    EXPECT_EQ(level.events.Count(EventName::IceBreak), 0);
    level.ExpectLog("DespawnIcePaintOrReverse");
    EXPECT_TRUE(level.engine.log.Contains("DespawnIcePaintOrReverse"));
}

}  // namespace
}  // namespace vortex
