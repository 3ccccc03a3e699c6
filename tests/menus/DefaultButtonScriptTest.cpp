#include "support/LevelHarness.h"

#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

TEST(DefaultButtonScript, PressingABoosterButtonEmitsItsNameAndFiresNothing) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    level.Frames(2);
    // The bomb button is the first of the bar: 80 x 80 pixels at (408, 16).
    level.engine.input.PressPointer({448.0f, 56.0f});
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::BombButton), 1);
    EXPECT_EQ(level.events.Count(EventName::BombPowerUpActivated), 1);
    EXPECT_EQ(level.events.Count(EventName::CannonFired), 0);

    // Just outside the bar the same kind of touch is a shot.
    level.engine.input.PressPointer({448.0f, 300.0f});
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::BombButton), 1);
    EXPECT_EQ(level.events.Count(EventName::CannonFired), 1);
}

TEST(DefaultButtonScript, TheShopButtonOpensTheShopWithoutFiring) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    level.Frames(2);
    level.engine.input.PressPointer({1225.0f, 585.0f});  // the shop button, right of the playfield
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::InGameShopButton), 1);
    EXPECT_EQ(level.events.Count(EventName::GamePaused), 1);
    EXPECT_EQ(level.events.Count(EventName::CannonFired), 0);
}

TEST(DefaultButtonScript, AHiddenButtonIsNotPressed) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    level.Frames(2);
    level.scene().Find("BombButton")->SetActive(false);
    level.engine.input.PressPointer({448.0f, 56.0f});
    level.Frames(1);
    EXPECT_EQ(level.events.Count(EventName::BombButton), 0);
}

}  // namespace
}  // namespace vortex
