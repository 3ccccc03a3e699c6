// The level screen's help card: it opens from its button while the game runs, holds the game while
// it is up, takes every press, and lets the game run again when closed.
#include "menus/PanelTestSupport.h"

#include "menus/HelpCardScript.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::PanelLevel;

TEST(HelpCardScript, OpensPausedTakesThePressesAndResumesWhenClosed) {
    PanelLevel p;
    p.Press("HelpButton");
    EXPECT_TRUE(p.Shown("HelpCard"));
    EXPECT_EQ(p.State(), GameState::Paused);
    EXPECT_EQ(p.TextOf("HelpLine_helpAim"), p.Term("helpAim"));

    // The card is modal: the pause button beside it does not react.
    p.Press("PauseButton");
    EXPECT_EQ(p.level.events.Count(EventName::PauseButton), 0);
    EXPECT_FALSE(p.Shown("PausePanel"));

    p.Press("HelpCloseButton");
    EXPECT_FALSE(p.Shown("HelpCard"));
    EXPECT_EQ(p.State(), GameState::Running);
    EXPECT_EQ(p.level.events.Count(EventName::CannonFired), 0);
}

TEST(HelpCardScript, TheBackKeyClosesTheCardAndStaysInTheLevel) {
    PanelLevel p;
    p.Press("HelpButton");
    ASSERT_TRUE(p.Shown("HelpCard"));
    p.level.engine.input.PressBack();
    p.level.Frames(2);
    EXPECT_FALSE(p.Shown("HelpCard"));
    EXPECT_EQ(p.State(), GameState::Running);
    EXPECT_EQ(p.level.events.Count(EventName::MainMenuButton), 0) << "the back key must not leave the level";
    // With no dialog up, the back key pauses as before.
    p.level.engine.input.PressBack();
    p.level.Frames(2);
    EXPECT_EQ(p.State(), GameState::Paused);
    EXPECT_TRUE(p.Shown("PausePanel"));
}

TEST(HelpCardScript, DoesNotOpenOverAGameThatIsNotRunning) {
    PanelLevel p;
    p.Lose();
    p.Emit(EventName::HelpButton);
    EXPECT_FALSE(p.Shown("HelpCard"));
    EXPECT_EQ(p.State(), GameState::Paused);
}

}  // namespace
}  // namespace vortex
