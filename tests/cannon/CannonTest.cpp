// The cannon's loading, colour draws, swaps, power balls and the lightning shot, played through
// real touches on a level scene.
#include "cannon/CannonTestSupport.h"

#include "enemies/BossHitWithPowerUp.h"
#include "enemies/EnemyProjectile.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Prefab.h"
#include "powerups/LightiningScript.h"
#include "wiring/EventName.h"

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <variant>

namespace vortex::test {
namespace {


// Screen points of the field fixture: the cannon's pivot, a touch straight above it, and one
// towards the empty bottom-right corner where no shot meets anything.
const Vector3 kPivot{0.0f, 0.0f, -5.0f};
// At 32 pixels a unit around the centre (640, 360), this is the world point (0, 0, 3): 8 units
// above the pivot and 3 short of a chain ball placed at distance 18.
constexpr Vector2 kAbove{640.0f, 456.0f};
// In the world this is (11.25, 0, -9.375), to the right of the pivot and below it, so the shot
// leaves the view downwards.
constexpr Vector2 kEmptyCorner{1000.0f, 60.0f};

// Measures whichever ball is loaded at the moment of the call. Firing moves the next ball up, so a
// test that compares against a shot's radius has to call this before the touch.
float ShotRadius(const Cannon& cannon) {
    return cannon.nextCanBallToFire->GetComponent<CircleCollider>()->WorldShape().radius;
}
float ChainBallRadius(const GameObject& ball) { return ball.GetComponent<CircleCollider>()->WorldShape().radius; }

// Works out where the loaded ball should sit from the cannon's own fields, independently of the
// ball, so tests can compare the two. The angle is in degrees, 0 to the right and 90 up the
// screen: with the pivot at z = -5 and a length of 1.25, 90 degrees gives (0, 0, -3.75).
Vector3 Muzzle(Cannon& cannon) {
    const float theta = cannon.cannonAngle * kDeg2Rad;
    return cannon.cannonPosition + Vector3{std::cos(theta), 0.0f, std::sin(theta)} * cannon.cannonLength;
}

TEST(Cannon, EmptyTracksDrawEveryPaletteColourAlike) {
    CannonScene s("field.json");
    ASSERT_TRUE(s.cannon().materialsInUse.empty());
    std::array<int, 3> counts{};
    // A material outside the palette would give an index that at() rejects with an exception, so a
    // bad draw stops the test instead of writing outside the array.
    for (int i = 0; i < 3000; ++i) ++counts.at(static_cast<std::size_t>(s.cannon().IndexOfMaterial(s.cannon().GetRandomMaterial())));
    // With three equal chances, 3000 draws spread by about 26 around 1000, so 100 leaves nearly
    // four times the usual scatter.
    for (int count : counts) EXPECT_NEAR(count, 1000, 100);
}

TEST(Cannon, ColoursAreDrawnByTheirShareOfTheBallsOnTheTracks) {
    CannonScene s("field.json");
    // Nine red balls and one blue make the expected shares 0.9 and 0.1. Green is in the palette
    // but on no track, so it must not come up at all.
    for (int i = 0; i < 9; ++i) s.level->PlaceBall(1, kRed, 20.0f + static_cast<float>(i));
    s.level->PlaceBall(1, kBlue, 29.0f);
    int red = 0;
    int green = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const int colour = s.cannon().IndexOfMaterial(s.cannon().GetRandomMaterial());
        red += colour == kRed;
        green += colour == kGreen;
    }
    // The usual scatter of this share over 4000 draws is about 0.005, so 0.02 is wide enough for
    // chance and still far from an even split.
    EXPECT_NEAR(static_cast<double>(red) / kDraws, 0.9, 0.02);
    EXPECT_EQ(green, 0);

    // A shot draws the new waiting ball from the same pool.
    for (int shot = 0; shot < 10; ++shot) {
        // The shots go to the empty corner so that none of them joins the chain and changes the
        // shares while the loop is running.
        s.Touch(kEmptyCorner.x, kEmptyCorner.y);
        EXPECT_NE(s.ColourOf(s.cannon().secondCanBallToFire), kGreen) << "shot " << shot;
    }
    // Confirms that all ten touches really fired; a swallowed touch would have looked at the same
    // waiting ball twice.
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 10);
}

TEST(Cannon, TutorialGivesTheFirstLoadedBallTheFirstPaletteColourOnly) {
    std::set<int> plainLoaded;
    std::set<int> tutorialWaiting;
    // A single seed could load red by luck. Over twelve seeds the plain scenes must load more than
    // one colour, while the tutorial scenes load red each time and still vary in the waiting ball.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        CannonScene plain("field.json", seed);
        plainLoaded.insert(plain.ColourOf(plain.cannon().nextCanBallToFire));

        CannonScene s("field.json", seed);
        s.ReloadWithTutorialFirstBall();
        EXPECT_EQ(s.ColourOf(s.cannon().nextCanBallToFire), kRed) << "seed " << seed;
        // The flag is used up by the first ball, so later balls are drawn as usual.
        EXPECT_FALSE(s.cannon().firstLevelTutorial);
        tutorialWaiting.insert(s.ColourOf(s.cannon().secondCanBallToFire));
    }
    EXPECT_GT(plainLoaded.size(), 1u);
    EXPECT_GT(tutorialWaiting.size(), 1u);
}

TEST(Cannon, TapOnTheCannonSwapsTheBallsAndASecondTapRestoresThem) {
    CannonScene s("field.json");
    Cannon& cannon = s.cannon();
    GameObject* loaded = cannon.nextCanBallToFire;
    GameObject* waiting = cannon.secondCanBallToFire;
    // Both places are copied before the tap, since the swap moves the balls and the expected
    // positions could not be read from them afterwards.
    const Vector3 muzzle = loaded->transform().Position();
    const Vector3 waitingPlace = waiting->transform().Position();

    s.TouchWorld(kPivot);
    EXPECT_EQ(cannon.nextCanBallToFire, waiting);
    EXPECT_EQ(cannon.secondCanBallToFire, loaded);
    EXPECT_EQ(waiting->transform().Position(), muzzle);
    EXPECT_EQ(loaded->transform().Position(), waitingPlace);
    // For plain balls the scale belongs to the place, not to the ball: full size at the muzzle,
    // secondCanBallScale while waiting. The bomb test below shows the exception.
    EXPECT_EQ(waiting->transform().LocalScale(), Vector3::One());
    EXPECT_EQ(loaded->transform().LocalScale(), cannon.secondCanBallScale);

    s.TouchWorld(kPivot);
    EXPECT_EQ(cannon.nextCanBallToFire, loaded);
    EXPECT_EQ(cannon.secondCanBallToFire, waiting);
    EXPECT_EQ(loaded->transform().Position(), muzzle);
    EXPECT_EQ(s.events().Count(EventName::ReloadedWeapon), 2);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
}

TEST(Cannon, BombKeepsItsSmallScaleAtTheMuzzleAndThroughSwaps) {
    CannonScene s("field.json");
    Cannon& cannon = s.cannon();
    // Kept so that the test can see the replaced ball being put away; after the emit the cannon no
    // longer points to it.
    GameObject* replaced = cannon.nextCanBallToFire;
    s.engine().events.Emit(EventName::BombPowerUpActivated);
    GameObject* bomb = cannon.nextCanBallToFire;
    const Vector3 small{0.125f, 0.125f, 0.125f};

    ASSERT_NE(bomb, replaced);
    EXPECT_FALSE(replaced->ActiveInHierarchy());
    EXPECT_NE(bomb->Name().find("CanBomb"), std::string::npos);
    EXPECT_EQ(bomb->Tag(), "Bomb");
    EXPECT_EQ(bomb->transform().Position(), Muzzle(cannon));
    EXPECT_EQ(bomb->transform().LocalScale(), small);

    // The swap sends the bomb to the waiting place and brings the plain ball forward. Each must
    // get its own scale: the bomb stays at 0.125, and the plain ball grows to full size.
    s.TouchWorld(kPivot);
    EXPECT_EQ(cannon.secondCanBallToFire, bomb);
    EXPECT_EQ(bomb->transform().LocalScale(), small);
    EXPECT_EQ(cannon.nextCanBallToFire->transform().LocalScale(), Vector3::One());
    s.TouchWorld(kPivot);
    EXPECT_EQ(cannon.nextCanBallToFire, bomb);
    EXPECT_EQ(bomb->transform().LocalScale(), small);
}

TEST(Cannon, LightningShotCastsTheBeamWithoutCannonFiredAndReloads) {
    CannonScene s("field.json");
    Cannon& cannon = s.cannon();
    GameObject& chainBall = s.level->PlaceBall(1, kRed, 18.0f);  // straight above the cannon
    s.engine().events.Emit(EventName::LightiningPowerUpActivated);
    GameObject* lightning = cannon.nextCanBallToFire;
    // Taken before the shot, because the waiting ball is expected to move up to the muzzle once
    // the lightning ball is spent.
    GameObject* waiting = cannon.secondCanBallToFire;
    ASSERT_NE(lightning->GetComponent<LightiningScript>(), nullptr);
    ASSERT_TRUE(cannon.lightiningIsSelected);

    s.Touch(kAbove.x, kAbove.y);

    ASSERT_EQ(s.events().Count(EventName::LightiningHit), 1);
    // The payload here is a list of struck objects, where a bomb or paint hit carries a single
    // one; std::get throws if the event holds any other type.
    const auto& struck = std::get<std::vector<GameObject*>>(s.events().Of(EventName::LightiningHit)[0]->payload.Value());
    EXPECT_EQ(struck, (std::vector<GameObject*>{&chainBall}));
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
    EXPECT_FALSE(lightning->ActiveInHierarchy());
    EXPECT_FALSE(cannon.lightiningIsSelected);
    EXPECT_EQ(cannon.nextCanBallToFire, waiting);
    EXPECT_EQ(waiting->transform().LocalScale(), Vector3::One());
    EXPECT_EQ(waiting->transform().Position(), Muzzle(cannon));
    // Asserted, not just expected, because the checks after it use the pointer.
    ASSERT_NE(cannon.secondCanBallToFire, nullptr);
    EXPECT_NE(cannon.secondCanBallToFire, waiting);
    EXPECT_TRUE(cannon.secondCanBallToFire->ActiveInHierarchy());

    const GameObject* beam = s.scene().Find("LightiningBeam");
    ASSERT_NE(beam, nullptr);
    // The beam starts at the cannon's pivot, whereas a ball starts at the muzzle, one cannonLength
    // further out.
    EXPECT_EQ(beam->transform().Position(), cannon.cannonPosition);
    // The beam's turn and the cannon's angle are measured differently: straight up the screen is 0
    // for the beam's y angle but 90 for cannonAngle.
    EXPECT_NEAR(beam->transform().EulerAngles().y, 0.0f, 1e-3f);  // turned straight up the screen
    // Two steps of 0.2 s fall on either side of the beam's 0.3 s life: it is still shown at 0.2
    // and gone at 0.4.
    s.engine().RunFrame(0.2f);
    EXPECT_TRUE(beam->ActiveInHierarchy());
    s.engine().RunFrame(0.2f);
    EXPECT_FALSE(beam->ActiveInHierarchy());  // gone after 0.3 s
}

// The shot flies through the touched point wherever the cannon stands and the camera looks.
TEST(Cannon, TheShotFliesThroughTheTouchedPoint) {
    struct Case {
        Vector3 cannonAt;
        Vector3 cameraCentre;
        float viewHeight;
        Vector3 touched;
    };
    // The cases change the cannon's place and, in the last one, the camera's centre and height as
    // well, so an aim that assumed a centred camera or a fixed number of pixels a unit would miss.
    const std::array<Case, 4> cases = {{
        {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 22.5f, {4.0f, 0.0f, 3.0f}},
        {{-12.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, 22.5f, {-2.0f, 0.0f, -6.0f}},  // level with the cannon
        {{8.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 22.5f, {-10.0f, 0.0f, 4.0f}},
        {{-4.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 2.0f}, 15.0f, {5.0f, 0.0f, 5.0f}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cannon at " << c.cannonAt.x << ", " << c.cannonAt.z);
        CannonScene s("field.json");
        Cannon& cannon = s.cannon();
        s.engine().camera.SetCenter(c.cameraCentre);
        s.engine().camera.SetViewHeight(c.viewHeight);
        cannon.MoveCannon(c.cannonAt);
        // Taken before the touch, because firing makes the waiting ball the next one to fire.
        GameObject* shot = cannon.nextCanBallToFire;
        s.TouchWorld(c.touched);
        ASSERT_EQ(s.events().Count(EventName::CannonFired), 1);
        // Read after the touch: firing turns the barrel first, so the shot leaves from the muzzle
        // at the new angle, not the old one.
        const Vector3 from = Muzzle(cannon);
        s.level->Frames(3);
        const Vector3 flown = shot->transform().Position() - from;
        const Vector3 wanted = c.touched - from;
        // Three frames at 15 units a second give 0.75 units. The check also keeps the division
        // below away from zero.
        ASSERT_GT(flown.Magnitude(), 0.5f);
        // The touched point lies on the flight line, ahead of the ball.
        const float along = flown.x * wanted.x + flown.z * wanted.z;
        // The cross product divided by the flown length is the distance from the touched point to
        // the flight line. In the second case the muzzle is at (-10.75, -6) and the touch at (-2,
        // -6), so a level flight gives 0.
        const float across = std::abs(flown.x * wanted.z - flown.z * wanted.x) / flown.Magnitude();
        // The distance alone would also accept a shot flying directly away from the point; a
        // positive dot product rules that out.
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(across, 0.01f);
    }
}

// A hovering mouse turns the cannon as it moves, without firing; a finger (no hovering) does not,
// and a paused cannon stays as it is.
TEST(Cannon, AHoveringPointerTurnsTheCannonWithoutFiring) {
    CannonScene s("field.json");
    Cannon& cannon = s.cannon();
    const float before = cannon.cannonAngle;
    s.engine().input.MovePointer(s.Screen({5.0f, 0.0f, -5.0f}));  // level with the cannon, to the right
    s.level->Frames(1);
    EXPECT_FLOAT_EQ(cannon.cannonAngle, before) << "a touch back end does not hover";

    // The pointer has not moved since the last check, so the turn that follows comes from the
    // hovering flag alone.
    s.engine().input.SetPointerHovers(true);
    s.level->Frames(1);
    EXPECT_NEAR(cannon.cannonAngle, 0.0f, 0.5f);
    EXPECT_EQ(cannon.nextCanBallToFire->transform().Position(), Muzzle(cannon));
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
    // The guide runs from the muzzle out to the view's edge: nothing on the chain lies that way.
    const Cannon::AimLine line = cannon.AimLineNow();
    EXPECT_FALSE(line.touches);
    // screenWidth serves here as a world x coordinate, that of the view's right edge, and not as a
    // number of pixels.
    EXPECT_NEAR(line.to.x, cannon.screenWidth, 0.01f);

    // Straight up, the guide stops where the shot would touch the chain ball above.
    GameObject& ball = s.level->PlaceBall(1, kRed, 18.0f);
    s.engine().input.MovePointer(s.Screen({0.0f, 0.0f, 3.0f}));
    s.level->Frames(1);
    EXPECT_NEAR(cannon.cannonAngle, 90.0f, 0.5f);
    const Cannon::AimLine up = cannon.AimLineNow();
    EXPECT_TRUE(up.touches);
    // The guide ends at the shot's centre at the moment of contact, not on the chain ball's
    // surface, so the distance between the two centres equals the sum of the radii.
    EXPECT_NEAR(Distance(up.to, ball.transform().Position()), ShotRadius(cannon) + ChainBallRadius(ball), 0.01f);

    s.engine().events.Emit(EventName::GamePaused);
    // This point is level with the cannon on its left, so a cannon that still followed the pointer
    // would turn to 180 degrees.
    s.engine().input.MovePointer(s.Screen({-5.0f, 0.0f, -5.0f}));
    s.level->Frames(1);
    EXPECT_NEAR(cannon.cannonAngle, 90.0f, 0.5f);
}

// The guide ends at the first thing the loaded ball would really meet, and the shot then meets
// it: a wall, a pick-up, the boss or an enemy shot in front of the chain ball, each stops the
// shot; a mine or an enemy that only shoots lets it through to the chain.
TEST(Cannon, TheAimGuideEndsWhereTheShotIsStopped) {
    struct Case {
        const char* what;
        std::function<GameObject&(CannonScene&, Vector3)> put;
        std::string_view event;  // the shot's end
    };
    // z = 0 lies between the muzzle at -3.75 and the chain ball at 6, so the shot meets each thing
    // before it can reach the chain.
    const Vector3 between{0.0f, 0.0f, 0.0f};
    const std::vector<Case> cases{
        {"wall", [](CannonScene& s, Vector3 at) -> GameObject& {
             GameObject& wall = s.scene().CreateObject("Wall", "Obstacle");
             wall.transform().SetPosition(at);
             wall.transform().SetLocalScale({4.0f, 1.0f, 0.5f});
             wall.AddComponent<BoxCollider>(Vector3::One());
             return wall;
         }, EventName::HitWall},
        {"pick-up", [](CannonScene& s, Vector3 at) -> GameObject& { return s.PutThing("BombPowerUp", "PowerUp", at, 0.6f); },
         EventName::BombPowerUpActivated},
        {"boss", [](CannonScene& s, Vector3 at) -> GameObject& {
             GameObject& boss = s.PutThing("Boss", "Boss", at, 1.0f);
             boss.AddComponent<BossHitWithPowerUp>();
             return boss;
         }, EventName::HitBoss},
        {"enemy shot", [](CannonScene& s, Vector3 at) -> GameObject& {
             // From the pool the shots share, as a shooter's are: the hit returns both to it.
             const Prefab& prefab = s.scene().CreatePrefab("EnemyShot", "EnemyProjectile", [](GameObject& shot) {
                 shot.AddComponent<CircleCollider>(0.3f);
                 shot.AddComponent<EnemyProjectile>();
             });
             GameObject& shot = s.engine().pools.GetOrCreate(s.scene(), "Djule").Spawn(prefab, at, Quaternion::Identity());
             // No shooter fires this one, so the mark of a shot in flight is set by hand.
             shot.GetComponent<EnemyProjectile>()->firedCanBall = true;
             return shot;
         }, EventName::IceBreak},
        {"mine", [](CannonScene& s, Vector3 at) -> GameObject& { return s.PutThing("IceMine", "Untagged", at, 0.8f); },
         EventName::CanBallHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannonScene s("field.json");
        Cannon& cannon = s.cannon();
        // The guide follows the pointer only while it hovers, so without this the cannon would
        // keep its starting angle.
        s.engine().input.SetPointerHovers(true);
        GameObject& chainBall = s.level->PlaceBall(1, kRed, 18.0f);
        GameObject& thing = c.put(s, between);
        s.engine().input.MovePointer(s.Screen({0.0f, 0.0f, 3.0f}));
        s.level->Frames(1);
        ASSERT_NEAR(cannon.cannonAngle, 90.0f, 0.5f);
        const Cannon::AimLine line = cannon.AimLineNow();
        EXPECT_TRUE(line.touches);
        // The expected event also tells the two groups apart: a case that ends in CanBallHit is
        // one whose thing lets the shot through.
        const bool passes = c.event == EventName::CanBallHit;
        const ColliderShape shape = thing.GetComponent<Collider>()->WorldShape();
        // The shot comes along z, so what counts is the box's half depth or the circle's radius.
        // It is taken from the world shape because the wall gets its size from its scale.
        const float reach = shape.kind == ColliderShape::Kind::Box ? shape.halfZ : shape.radius;
        // Where the ball's centre stops: 6 minus both ball radii if the thing lets it pass,
        // otherwise 0 minus the thing's reach and the shot's radius. It must be worked out before
        // the touch, while the ball is still loaded.
        const float expected = passes ? chainBall.transform().Position().z - ShotRadius(cannon) - ChainBallRadius(chainBall)
                                      : between.z - reach - ShotRadius(cannon);
        EXPECT_NEAR(line.to.z, expected, 0.01f);
        EXPECT_NEAR(line.to.x, 0.0f, 0.01f);

        s.Touch(kAbove.x, kAbove.y);
        ASSERT_EQ(s.events().Count(EventName::CannonFired), 1);
        // At 15 units a second this covers 22.5 units, well beyond the 9.75 from the muzzle to the
        // chain ball, so a shot that was not stopped would have hit the chain by now.
        s.level->Seconds(1.5);
        EXPECT_EQ(s.events().Count(c.event), 1);
        EXPECT_EQ(s.events().Count(EventName::CanBallHit), passes ? 1 : 0);
    }
}

TEST(Cannon, LightningFlagFollowsTheLightningBall) {
    CannonScene s("field.json");
    Cannon& cannon = s.cannon();
    s.engine().events.Emit(EventName::LightiningPowerUpActivated);
    GameObject* lightning = cannon.nextCanBallToFire;

    s.TouchWorld(kPivot);  // to the waiting place: the next shot is a plain ball
    EXPECT_FALSE(cannon.lightiningIsSelected);
    // Firing the plain ball moves the lightning ball up from the waiting place, and the flag has
    // to come back with it, with no new power-up event.
    s.Touch(kEmptyCorner.x, kEmptyCorner.y);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);
    EXPECT_EQ(cannon.nextCanBallToFire, lightning);  // moved up to the muzzle, flag with it
    EXPECT_TRUE(cannon.lightiningIsSelected);
    s.Touch(kAbove.x, kAbove.y);
    EXPECT_EQ(s.events().Count(EventName::LightiningHit), 1);
    // Still one, from the plain ball: the lightning shot reports LightiningHit and leaves this
    // count alone.
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);

    // A bomb that replaces a loaded lightning ball takes the flag away with it.
    s.engine().events.Emit(EventName::LightiningPowerUpActivated);
    GameObject* second = cannon.nextCanBallToFire;
    s.engine().events.Emit(EventName::BombPowerUpActivated);
    EXPECT_FALSE(cannon.lightiningIsSelected);
    EXPECT_FALSE(second->ActiveInHierarchy());
}

// A pair of events, one that shuts the cannon off and one that releases it, so that freezing and
// pausing go through the same checks.
struct Gate {
    std::string_view close;
    std::string_view open;
};

TEST(Cannon, FrozenOrPausedCannonIgnoresTouchesUntilReleased) {
    for (const Gate gate : {Gate{EventName::FreezePlayer, EventName::UnfreezePlayer},
                            Gate{EventName::GamePaused, EventName::GameStarted}}) {
        SCOPED_TRACE(gate.close);
        // This fixture has a relocation spot at (-8, -5). In a level without relocation the second
        // touch below could not show that moving the cannon is blocked.
        CannonScene s("relocation.json");
        Cannon& cannon = s.cannon();
        s.engine().events.Emit(gate.close);
        s.TouchWorld(kPivot);                               // would swap
        s.TouchWorld({-8.0f, 0.0f, -5.0f});                 // would relocate
        s.Touch(kEmptyCorner.x, kEmptyCorner.y);            // would fire
        EXPECT_EQ(s.events().Count(EventName::ReloadedWeapon), 0);
        EXPECT_EQ(s.events().Count(EventName::CannonMoved), 0);
        EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
        EXPECT_EQ(cannon.cannonPosition, kPivot);

        s.engine().events.Emit(gate.open);
        s.Touch(kEmptyCorner.x, kEmptyCorner.y);
        // Exactly one shot: the touches made while the cannon was shut off are dropped, not kept
        // and played after the release.
        EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);
    }
}

}  // namespace
}  // namespace vortex::test
