// Which touches fire: taps on the cannon's square swap, buttons swallow touches, relocation spots
// move the cannon, and the tutorial admits only its target.
#include "cannon/CannonTestSupport.h"

#include "platform/math/Mathf.h"
#include "wiring/EventName.h"

#include <cmath>

namespace vortex::test {
namespace {

enum class Outcome { Fires, Swaps, Nothing };

Outcome OutcomeOf(CannonScene& s, float x, float y) {
    // These cases are about the touch filter alone: the level's own pause button (which would
    // also open the pause panel) is switched off; the filter keeps its rectangle all the same.
    if (GameObject* pause = s.scene().Find("PauseButton")) pause->SetActive(false);
    const int fired = s.events().Count(EventName::CannonFired);
    const int swapped = s.events().Count(EventName::ReloadedWeapon);
    s.Touch(x, y);
    const bool didFire = s.events().Count(EventName::CannonFired) > fired;
    const bool didSwap = s.events().Count(EventName::ReloadedWeapon) > swapped;
    EXPECT_FALSE(didFire && didSwap);
    return didFire ? Outcome::Fires : didSwap ? Outcome::Swaps : Outcome::Nothing;
}

TEST(CannonTargetValidity, CannonSquareIsStrictAndButtonsSwallowTouches) {
    CannonScene s("field.json");
    // The cannon stands at the screen point (640, 200); its square reaches 1.2 cannon lengths,
    // 1.5 units or 48 pixels, to each side.
    ASSERT_EQ(s.cannon().cannonLength * 1.2f, 1.5f);
    struct Case {
        float x, y;
        Outcome outcome;
    };
    const Case cases[] = {
        {688.0f, 200.0f, Outcome::Fires},    // right edge of the square
        {592.0f, 200.0f, Outcome::Fires},    // left edge
        {640.0f, 248.0f, Outcome::Fires},    // top edge
        {687.5f, 247.5f, Outcome::Swaps},    // just inside the corner
        {592.5f, 152.5f, Outcome::Swaps},
        {1200.0f, 650.0f, Outcome::Nothing},  // pause button
        {420.0f, 50.0f, Outcome::Nothing},    // first booster button
        {1190.0f, 650.0f, Outcome::Fires},    // on the pause button's edge
        {488.0f, 50.0f, Outcome::Fires},      // between two booster buttons
    };
    for (const Case& c : cases) EXPECT_EQ(OutcomeOf(s, c.x, c.y), c.outcome) << c.x << ", " << c.y;
}

TEST(CannonTargetValidity, SpotZeroWinsAndTheCannonMovesKeepingItsAim) {
    CannonScene s("relocation.json");
    Cannon& cannon = s.cannon();
    const float aim = cannon.cannonAngle;
    const Vector3 spot0{-8.0f, 0.0f, -5.0f};

    s.TouchWorld({-7.5f, 0.0f, -5.0f});  // inside both spots' squares
    EXPECT_EQ(s.events().Count(EventName::CannonMoved), 1);
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 0);
    EXPECT_EQ(s.scene().Find("Top")->transform().Position(), spot0);
    EXPECT_EQ(cannon.cannonPosition, spot0);
    EXPECT_FLOAT_EQ(cannon.cannonAngle, aim);
    const float theta = aim * kDeg2Rad;
    const Vector3 along{std::cos(theta), 0.0f, std::sin(theta)};
    EXPECT_EQ(cannon.nextCanBallToFire->transform().Position(), spot0 + along * cannon.cannonLength);
    EXPECT_EQ(cannon.secondCanBallToFire->transform().Position(), spot0 - along * (0.5f * cannon.cannonLength));

    // Aim is now measured from the new place: a touch straight above it aims straight up.
    s.TouchWorld({-8.0f, 0.0f, 5.0f});
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);
    EXPECT_NEAR(cannon.cannonAngle, 90.0f, 1e-3f);
}

TEST(CannonTargetValidity, SpotInsideTheCannonSquareSwapsInstead) {
    CannonScene s("relocation.json");
    s.TouchWorld({-8.0f, 0.0f, -5.0f});
    ASSERT_EQ(s.events().Count(EventName::CannonMoved), 1);
    // Spot 1 stands at (-7, -5), one unit from the cannon now.
    s.TouchWorld({-6.75f, 0.0f, -5.0f});
    EXPECT_EQ(s.events().Count(EventName::ReloadedWeapon), 1);
    EXPECT_EQ(s.events().Count(EventName::CannonMoved), 1);
    EXPECT_EQ(s.cannon().cannonPosition, (Vector3{-8.0f, 0.0f, -5.0f}));
}

TEST(CannonTargetValidity, SpotsFireWhenTheLevelDoesNotMoveTheCannon) {
    CannonScene s("field.json");  // spots at (-8, -5) and (8, -5), relocation off
    s.TouchWorld({-8.0f, 0.0f, -5.0f});
    EXPECT_EQ(s.events().Count(EventName::CannonFired), 1);
    EXPECT_EQ(s.events().Count(EventName::CannonMoved), 0);
    EXPECT_EQ(s.cannon().cannonPosition, (Vector3{0.0f, 0.0f, -5.0f}));
}

TEST(CannonTargetValidity, TutorialAdmitsOnlyItsTargetThenTheTouchFires) {
    CannonScene s("field.json");
    GameObject& highlight = s.scene().CreateObject("HighLight");
    CannonTargetValidity& validity = s.validity();
    validity.tutorial = true;
    validity.tutorialTargetObject = {ScreenRect{600.0f, 500.0f, 80.0f, 80.0f}, &highlight};
    s.engine().events.Emit(EventName::LevelOneTutorialFreeze);
    s.engine().time.SetTimeScale(0.0f);

    EXPECT_EQ(OutcomeOf(s, 1000.0f, 300.0f), Outcome::Nothing);  // the field
    EXPECT_EQ(OutcomeOf(s, 640.0f, 200.0f), Outcome::Nothing);   // the cannon
    EXPECT_EQ(s.events().Count(EventName::TutorialComplete), 0);

    EXPECT_EQ(OutcomeOf(s, 640.0f, 540.0f), Outcome::Fires);  // the target: ends the wait and fires
    EXPECT_EQ(s.events().Names({EventName::TutorialComplete, EventName::CannonFired}),
              (std::vector<std::string>{std::string(EventName::TutorialComplete), std::string(EventName::CannonFired)}));
    EXPECT_FALSE(validity.tutorial);
    EXPECT_EQ(s.engine().time.TimeScale(), 1.0f);

    // The buttons are back in the list.
    EXPECT_EQ(OutcomeOf(s, 1200.0f, 650.0f), Outcome::Nothing);
    EXPECT_EQ(OutcomeOf(s, 1000.0f, 300.0f), Outcome::Fires);
}

TEST(CannonTargetValidity, WhileTheTutorialWaitsButtonsDoNotSwallowTouches) {
    CannonScene s("field.json");
    s.validity().tutorial = true;
    EXPECT_EQ(OutcomeOf(s, 1200.0f, 650.0f), Outcome::Fires);  // pause button
    EXPECT_EQ(OutcomeOf(s, 420.0f, 50.0f), Outcome::Fires);    // booster button
}

}  // namespace
}  // namespace vortex::test
