/*
 * Presses the back key and Esc in a level built from a fixture, then checks which button events go
 * out and whether the engine is asked to quit. The table-driven test forces a game state and,
 * where a case wants it, hands the script a MainInterface object; it then runs one frame with the
 * press and one without. The Esc test walks one level through running, paused and title in turn.
 * Recorded events are cleared before the presses whose events are compared, so the level's own
 * start is not counted.
 */
#include "support/LevelHarness.h"

#include "level/BackButtonScript.h"
#include "level/GameManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

// None leaves the script's MainInterface as the scene set it up. TopScreen gives it an active
// object and OtherPage an inactive one, so the object's active flag is all that tells those two
// apart.
enum class MenuPage { None, TopScreen, OtherPage };

struct BackCase {
    const char* name;
    GameState state;
    MenuPage page;
    std::vector<std::string> emitted;
    bool quits;
};

class BackButton : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButton, BackKeyActsOnTheGameState) {
    const BackCase& c = GetParam();
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    BackButtonScript& back = *level.scene().Find("BackButton")->GetComponent<BackButtonScript>();
    if (c.page != MenuPage::None) {
        GameObject& top = level.scene().CreateObject("MainInterface");
        top.SetActive(c.page == MenuPage::TopScreen);
        back.MainInterface = &top;
    }
    level.Frames(1);
    GameManager::instance->gameState = c.state;  // as it stands, without a transition's own events
    level.events.Clear();

    level.engine.input.PressBack();
    level.Frames(1);
    // Names returns just the listed events, so an empty list in a case means that none of these
    // three went out, not that nothing at all was emitted.
    EXPECT_EQ(level.events.Names({EventName::BackButtonWorldHUD, EventName::MainMenuButton, EventName::PauseButton}),
              c.emitted);
    EXPECT_EQ(level.engine.QuitRequested(), c.quits);

    // The key acts in the frame it went down only.
    level.events.Clear();
    level.Frames(1);
    EXPECT_TRUE(level.events.Names({EventName::BackButtonWorldHUD, EventName::MainMenuButton,
                                    EventName::PauseButton}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, BackButton,
    ::testing::Values(BackCase{"VictoryDoesNothing", GameState::Victory, MenuPage::None, {}, false},
                      BackCase{"LostDoesNothing", GameState::Lost, MenuPage::None, {}, false},
                      BackCase{"RunningPauses", GameState::Running, MenuPage::None, {"PauseButton"}, false},
                      BackCase{"PausedLeaves", GameState::Paused, MenuPage::None, {"MainMenuButton"}, false},
                      BackCase{"TopScreenQuits", GameState::MainMenu, MenuPage::TopScreen, {}, true},
                      BackCase{"OtherPageStepsBack", GameState::MainMenu, MenuPage::OtherPage,
                               {"BackButtonWorldHUD"}, false},
                      BackCase{"PreGameScreenStepsBack", GameState::MainMenu, MenuPage::None,
                               {"BackButtonWorldHUD"}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The keyboard's Esc: pauses a running level and resumes a paused one (never leaves it), and on the
// title opens the quit question instead of quitting; a controller's back button keeps its ways.
TEST(BackButton, EscPausesAndResumesAndAsksBeforeQuitting) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    BackButtonScript& back = *level.scene().Find("BackButton")->GetComponent<BackButtonScript>();
    level.Frames(1);
    // Clears the record before the press, so each call returns what its own key press caused and
    // nothing from the call before.
    auto esc = [&] {
        level.events.Clear();
        level.engine.input.PressEscape();
        level.Frames(1);
        return level.events.Names({EventName::MainMenuButton, EventName::PauseButton});
    };
    GameManager::instance->gameState = GameState::Running;
    EXPECT_EQ(esc(), std::vector<std::string>{"PauseButton"});
    GameManager::instance->gameState = GameState::Paused;
    // The same event as for the running level: Esc sends PauseButton both ways, where the back key
    // on a paused level sends MainMenuButton.
    EXPECT_EQ(esc(), std::vector<std::string>{"PauseButton"});

    GameObject& top = level.scene().CreateObject("MainInterface");
    GameObject& question = level.scene().CreateObject("QuitQuestion");
    // Hidden beforehand, so finding it active afterwards shows that Esc opened it.
    question.SetActive(false);
    back.MainInterface = &top;
    back.quitQuestion = &question;
    esc();
    EXPECT_TRUE(question.ActiveSelf());
    EXPECT_FALSE(level.engine.QuitRequested());
    level.engine.input.PressBack();
    level.Frames(1);
    EXPECT_TRUE(level.engine.QuitRequested());
}

}  // namespace
}  // namespace vortex
