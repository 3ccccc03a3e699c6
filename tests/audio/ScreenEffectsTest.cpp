// The level's screen effects in a real level scene: the holes grow restless with every ball that
// falls in and calm down on a long rewind, hits and explosions shake the camera once each, and the
// thruster shows one flash however often the cannon fires during it.
#include "audio/RotateBlackHole.h"
#include "audio/ThrusterAnimation.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/LevelHarness.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

// A missing hole or material records a failure or falls back to an empty material instead of
// dereferencing null. The fallback is static because the function returns a reference that must
// outlive the call.
const Material& HoleMaterial(LevelHarness& level) {
    GameObject* hole = level.scene().FindIncludingInactive("Hole1");
    EXPECT_NE(hole, nullptr);
    static const Material none("none");
    const Renderer* renderer = hole ? hole->GetComponent<Renderer>() : nullptr;
    return renderer && renderer->material ? *renderer->material : none;
}

// Returns the live component, so a reference kept across frames shows the current count and
// offset.
CameraShake& Shake(LevelHarness& level) {
    GameObject* effects = level.scene().FindIncludingInactive("ScreenEffects");
    EXPECT_NE(effects, nullptr);
    return test::Require<CameraShake>(*effects);
}

TEST(RotateBlackHole, EachBallInTheHoleAgitatesItAndALongRewindCalmsIt) {
    std::string json = LevelHarness::ReadFixture("scenario/one_colour.json");
    // Inserts the extra key before the last closing brace, which makes it a member of the
    // fixture's outermost object. A maximum of 5 stays above the three hits this test waits for.
    json.insert(json.rfind('}'), ", \"PlayerHealth\": { \"maxHealth\": 5 }");
    LevelHarness level(json);
    level.Frames(1);
    EXPECT_FLOAT_EQ(HoleMaterial(level).GetFloat("_ShakeUvSpeed"), 0.0f);
    EXPECT_FLOAT_EQ(HoleMaterial(level).GetFloat("_DistortAmount"), 0.2f);

    // Each ball adds 1 to the shake speed and 0.2 to the distortion: three balls give 3.0 and 0.2
    // + 3 * 0.2 = 0.8. The second value is compared with a tolerance because such sums round in
    // float.
    ASSERT_TRUE(level.RunUntil(EventName::KrajStaze, 3, 120.0));
    EXPECT_FLOAT_EQ(HoleMaterial(level).GetFloat("_ShakeUvSpeed"), 3.0f);
    EXPECT_NEAR(HoleMaterial(level).GetFloat("_DistortAmount"), 0.8f, 1e-5f);
    // Each of those balls was a hit on the player.
    EXPECT_EQ(Shake(level).ShakeCount(), 3);

    // Both values must return to the ones read at the start, not merely drop by one step.
    level.engine.events.Emit(EventName::LongRewind);
    EXPECT_FLOAT_EQ(HoleMaterial(level).GetFloat("_ShakeUvSpeed"), 0.0f);
    EXPECT_FLOAT_EQ(HoleMaterial(level).GetFloat("_DistortAmount"), 0.2f);
}

TEST(RotateBlackHole, TheHoleSpinsWithPlayAndStandsStillWhilePaused) {
    LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
    GameObject* hole = level.scene().FindIncludingInactive("Hole1");
    ASSERT_NE(hole, nullptr);
    level.Frames(1);
    const Vector3 before = hole->transform().Right();
    level.Seconds(2.5);  // a quarter turn
    const Vector3 after = hole->transform().Right();
    // After a quarter turn the two directions are perpendicular and their dot product is 0. The
    // tolerance of 0.05 allows about three degrees of error from frame stepping.
    EXPECT_NEAR(Dot(before, after), 0.0f, 0.05f);

    // Frames still run at time scale zero, so the exact comparison below proves that the spin
    // follows scaled time.
    level.engine.time.SetTimeScale(0.0f);
    level.Seconds(1.0);
    EXPECT_TRUE(hole->transform().Right() == after);
}

TEST(ShakeHandler, EachHitOrExplosionShakesTheCameraOnceWithItsPreset) {
    struct Case {
        std::string_view event;
        bool playerHit;
    };
    const Case cases[] = {
        {EventName::FreezePlayer, true},     {EventName::LightiningHit, false}, {EventName::BombHitTrack, false},
        {EventName::BossDied, false},        {EventName::FrostBombDetonated, false},
    };
    for (const Case& c : cases) {
        // A fresh level for each case starts the shake count at zero, so a count of 1 belongs to
        // this event alone.
        LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
        if (c.event == EventName::BombHitTrack) {
            // A bare bomb hit names no struck ball: the explosion says it shows nothing.
            level.ExpectLog("\"BombHitTrack\" read as a single value before any payload was set");
            level.ExpectLog("bomb effect: no struck ball");
        }
        level.Frames(1);
        // This event carries a list of struck objects; an empty list is a valid payload and still
        // has to shake the camera.
        if (c.event == EventName::LightiningHit) level.engine.events.SetValue(c.event, std::vector<GameObject*>{});
        level.engine.events.Emit(c.event);
        CameraShake& shake = Shake(level);
        EXPECT_EQ(shake.ShakeCount(), 1) << c.event;
        EXPECT_TRUE(shake.IsShaking()) << c.event;
        // A player hit jolts harder than an explosion rattles.
        level.Frames(3);
        // Measured a few frames in, while the shake is still running. The offset must be above
        // zero and below the limit for its kind: 0.5 for a player hit, 0.25 for an explosion.
        const float moved = shake.Offset().Magnitude();
        EXPECT_GT(moved, 0.0f) << c.event;
        EXPECT_LT(moved, c.playerHit ? 0.5f : 0.25f) << c.event;
        level.Seconds(1.0);
        EXPECT_FALSE(shake.IsShaking()) << c.event << ": a shake must die away";
        // The offset has to be exactly zero at the end, as any remainder would leave the camera
        // displaced.
        EXPECT_TRUE(shake.Offset() == Vector3::Zero());
    }
}

TEST(ShakeHandler, AnUnknownPresetShakesNothingAndSaysSo) {
    LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
    level.Frames(1);
    // Called directly, since no event in these tests leads to an unknown name. The count stays 0,
    // so it counts shakes that started, not requests.
    Shake(level).Shake("Earthquake");
    EXPECT_EQ(Shake(level).ShakeCount(), 0);
    level.ExpectLog("Earthquake");
    EXPECT_TRUE(level.engine.log.Contains("Earthquake"));
}

TEST(ThrusterAnimation, ShotsDuringAFlashAreAbsorbedByIt) {
    LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
    level.Frames(1);
    GameObject* top = level.scene().FindIncludingInactive("Top");
    ASSERT_NE(top, nullptr);
    ThrusterAnimation& thruster = test::Require<ThrusterAnimation>(*top);
    ASSERT_NE(thruster.thrusters, nullptr);
    EXPECT_FALSE(thruster.thrusters->ActiveSelf()) << "the flames are hidden between shots";

    thruster.ActivateAnimation();
    // The flash runs as a routine, so frames have to pass before its effects are checked. Lit
    // means both that the flame object is active and that the material keyword is on.
    level.Frames(2);
    EXPECT_TRUE(thruster.thrusters->ActiveSelf());
    EXPECT_TRUE(thruster.mat->IsKeywordEnabled("SHAKEUV_ON"));
    thruster.ActivateAnimation();  // fired again within the flash
    level.Seconds(thruster.cannonAnimationDuration + 0.1);
    // A count of 1 shows that the second shot was dropped: had it been queued or had it restarted
    // the flash as a new one, the count would be 2.
    EXPECT_EQ(thruster.FlashCount(), 1);
    EXPECT_FALSE(thruster.thrusters->ActiveSelf());
    EXPECT_FALSE(thruster.mat->IsKeywordEnabled("SHAKEUV_ON"));

    // Once the flash has ended, the next shot must be accepted again; a busy state left set would
    // keep the count at 1.
    thruster.ActivateAnimation();
    level.Frames(2);
    EXPECT_EQ(thruster.FlashCount(), 2);
}

TEST(ThrusterAnimation, AFlashStandsStillWhileTheGameIsPaused) {
    LevelHarness level(LevelHarness::ReadFixture("scenario/one_colour.json"));
    level.Frames(1);
    ThrusterAnimation& thruster = test::Require<ThrusterAnimation>(*level.scene().FindIncludingInactive("Top"));
    thruster.ActivateAnimation();
    level.Frames(2);
    // The routine that ends the flash is paused along with the others, so time passes without
    // putting the flames out.
    level.engine.routines.PauseAll();
    level.Seconds(1.0);
    EXPECT_TRUE(thruster.thrusters->ActiveSelf()) << "paused mid-flash, the flames stay lit";
    level.engine.routines.ResumeAll();
    // Waiting the full duration plus a margin covers whatever was left of the flash when it was
    // paused.
    level.Seconds(thruster.cannonAnimationDuration + 0.1);
    EXPECT_FALSE(thruster.thrusters->ActiveSelf());
}

}  // namespace
}  // namespace vortex
