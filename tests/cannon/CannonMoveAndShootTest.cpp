// The move-and-shoot mode: each firing touch slides the cannon along the bottom row under the
// finger, then fires straight up the screen.
#include "cannon/CannonTestSupport.h"

#include "cannon/CannonMoveAndShoot.h"
#include "wiring/EventName.h"

#include <fstream>
#include <sstream>
#include <string>
#include <variant>

namespace vortex::test {
namespace {

TEST(CannonMoveAndShoot, TouchSlidesTheCannonAlongTheRowAndFiresStraightUp) {
    CannonScene s("move_and_shoot.json");
    Cannon& cannon = s.cannon();
    const float barrel = cannon.angle;
    GameObject* shot = cannon.nextCanBallToFire;
    GameObject* waiting = cannon.secondCanBallToFire;
    // The row 120 pixels above the bottom edge lies 7.5 units below the centre; pixel 900 is x 8.125.
    const Vector3 slid{8.125f, 0.0f, -7.5f};

    s.Touch(900.0f, 500.0f);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);
    EXPECT_EQ(s.scene().Find("Top")->transform().Position(), slid);
    EXPECT_EQ(cannon.cannonPosition, slid);
    EXPECT_FLOAT_EQ(cannon.angle, barrel);  // the barrel is not turned
    const CanBall& flight = *shot->GetComponent<CanBall>();
    EXPECT_TRUE(flight.firedCanBall);
    EXPECT_EQ(flight.targetCanBall, (slid + Vector3{0.0f, 0.0f, 50.0f}));
    EXPECT_EQ(cannon.nextCanBallToFire, waiting);
    EXPECT_EQ(waiting->transform().Position(), (slid + Vector3{0.0f, 0.0f, cannon.cannonLength}));
    EXPECT_EQ(waiting->transform().LocalScale(), Vector3::One());
    EXPECT_EQ(cannon.secondCanBallToFire->transform().Position(),
              (slid - Vector3{0.0f, 0.0f, 0.5f * cannon.cannonLength}));
    s.level->Frames(10);
    EXPECT_NEAR(shot->transform().Position().x, slid.x, 1e-4f);

    // Higher up the screen at the same x: fired again from the same place.
    s.Touch(900.0f, 650.0f);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 2);
    EXPECT_EQ(cannon.cannonPosition, slid);
    // On the cannon itself: the balls swap, nothing slides or fires.
    s.TouchWorld(slid);
    EXPECT_EQ(s.events().Count(EventName::ReloadedWeapon), 1);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 2);
}

TEST(CannonMoveAndShoot, PowerBallsSitAheadOfTheCannonAndLightningFiresUpWithoutCannonFired) {
    CannonScene s("move_and_shoot.json");
    Cannon& cannon = s.cannon();
    const Vector3 start{0.0f, 0.0f, -5.0f};
    s.engine().events.Emit(EventName::PaintPowerUpActivated);
    EXPECT_EQ(cannon.nextCanBallToFire->transform().Position(), (start + Vector3{0.0f, 0.0f, cannon.cannonLength}));

    GameObject& chainBall = s.level->PlaceBall(1, 0, 18.0f);  // at (0, 6), straight above the row point
    s.engine().events.Emit(EventName::LightiningPowerUpActivated);
    EXPECT_EQ(cannon.nextCanBallToFire->transform().Position(), (start + Vector3{0.0f, 0.0f, cannon.cannonLength}));
    s.Touch(640.0f, 500.0f);
    ASSERT_EQ(s.events().Count(EventName::LightiningHit), 1);
    EXPECT_EQ(std::get<std::vector<GameObject*>>(s.events().Of(EventName::LightiningHit)[0]->payload.Value()),
              (std::vector<GameObject*>{&chainBall}));
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
    EXPECT_FALSE(cannon.lightiningIsSelected);
}

// Away from the screen's middle the beam still goes straight up, not leaning with the cannon's x.
TEST(CannonMoveAndShoot, LightningAtTheSideGoesStraightUp) {
    CannonScene s("move_and_shoot.json");
    GameObject& above = s.level->PlaceBall(1, 0, 18.0f + 8.125f);  // at (8.125, 6), above pixel 900
    s.engine().events.Emit(EventName::LightiningPowerUpActivated);
    s.Touch(900.0f, 500.0f);
    ASSERT_EQ(s.events().Count(EventName::LightiningHit), 1);
    EXPECT_EQ(std::get<std::vector<GameObject*>>(s.events().Of(EventName::LightiningHit)[0]->payload.Value()),
              (std::vector<GameObject*>{&above}));
    const GameObject* beam = s.scene().Find("LightiningBeam");
    ASSERT_NE(beam, nullptr);
    EXPECT_NEAR(beam->transform().EulerAngles().y, 0.0f, 1e-3f);
}

// On the shipped sliding-cannon level, wherever the cannon slides along its row, the ring drawn
// round it (1.1 units) stays clear of every booster button.
TEST(CannonMoveAndShoot, TheSlidingCannonOfLevelSixteenNeverCoversABoosterButton) {
    std::ifstream in(std::string(VORTEX_DATA_DIR) + "/levels/level16.json");
    std::ostringstream text;
    text << in.rdbuf();
    LevelHarness h(text.str());
    Cannon& cannon = Require<Cannon>(*h.scene().Find("Top"));
    const CannonTargetValidity& validity = Require<CannonTargetValidity>(*h.scene().Find("Top"));
    ASSERT_TRUE(cannon.cannonMoveAndShoot && cannon.cannonMoveAndShoot->moveAndShootActive);
    ASSERT_FALSE(validity.sidePowerUpButtons.empty());
    const float half = 1.1f * h.engine.camera.PixelsPerUnit();
    for (float x = 0.0f; x <= 1280.0f; x += 8.0f) {
        const Vector2 at = h.engine.camera.WorldToScreen(h.engine.camera.ScreenToWorld({x, 120.0f}));
        for (const ScreenButton& button : validity.sidePowerUpButtons) {
            const ScreenRect& r = button.rect;
            const bool overlaps = at.x + half > r.x && at.x - half < r.x + r.width && at.y + half > r.y &&
                                  at.y - half < r.y + r.height;
            EXPECT_FALSE(overlaps) << "cannon at x " << x << " covers the button at " << r.x << ", " << r.y;
        }
    }
}

}  // namespace
}  // namespace vortex::test
