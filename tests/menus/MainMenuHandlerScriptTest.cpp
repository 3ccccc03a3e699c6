/*
 * Drives the whole menu scene through emitted events, taps and key presses, then reads back which
 * pages are shown, the menu's state and the events that were sent. Two tables cover the page
 * changes and the back key, and the single tests follow longer paths where the result depends on
 * earlier steps, such as the carousel's jump or the level list's scroll position. An emitted event
 * skips the button and tests the handler alone, while a tap runs through the input and needs the
 * button to be shown. A fresh scene is built for each case, so nothing carries over between them.
 */
#include "menus/AimGuideSwitch.h"
#include "menus/MainMenuScene.h"

#include "menus/WorldMaker.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::MainMenuScene;
using test::Progress;

// ShownPages walks this list in order, so an expected list with several pages would have to follow
// the same order. The shop's canvas, the world pick overlay and the static canvas are not pages
// here and are checked on their own.
constexpr std::array<const char*, 6> kPages{"MainInterface", "LeaderboardCanvas", "Settings",
                                            "WorldPickCanvas", "ShopBoosters", "ShopGems"};

// A page counts when it and all its parents are active, so a page left on under a hidden canvas is
// not reported. Comparing the whole list therefore also catches a second page that stayed open.
std::vector<std::string> ShownPages(MainMenuScene& menu) {
    std::vector<std::string> shown;
    for (const char* page : kPages)
        if (menu.Shown(page)) shown.emplace_back(page);
    return shown;
}

// One row of the state table. The last three flags stand for WorldPickHud, ShopCanvas and
// StaticCanvas, in that order.
struct StateCase {
    const char* name;
    std::vector<std::string> before;  // events that lead to the starting point
    std::string event;
    std::vector<std::string> shownPages;
    MainMenuState state;
    bool overlay;
    bool shop;
    bool staticCanvas;
};

class MenuStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MenuStates, EachMenuEventShowsOnePageAndSetsTheState) {
    const StateCase& c = GetParam();
    MainMenuScene menu;
    // The leading events go out back to back with no frame between them, so a later event must
    // already find the state the earlier one set. One frame runs after the tested event before
    // anything is read.
    for (const std::string& event : c.before) menu.Emit(event);
    menu.Emit(c.event);
    menu.Frames(1);

    EXPECT_EQ(ShownPages(menu), c.shownPages);
    EXPECT_EQ(menu.Menu().mainMenuState, c.state);
    EXPECT_EQ(menu.Shown("WorldPickHud"), c.overlay);
    EXPECT_EQ(menu.Shown("ShopCanvas"), c.shop);
    EXPECT_EQ(menu.Shown("StaticCanvas"), c.staticCanvas);
}

using S = MainMenuState;
// Two rules hold in all the rows: the overlay is shown exactly when the state is WorldPick, and
// the static canvas is hidden exactly when the shop is open. The page can differ from the state:
// PlayButton then LeaderboardButton shows LeaderboardCanvas, yet the state stays WorldPick and the
// overlay stays up. RankingBack then shows MainInterface, still with WorldPick and the overlay.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuStates,
    ::testing::Values(
        StateCase{"PlayOpensWorldPickingWithTheOverlay", {}, "PlayButton", {"WorldPickCanvas"}, S::WorldPick, true, false, true},
        StateCase{"SettingsFromTheTitle", {}, "SettingsButton", {"Settings"}, S::MainInterface, false, false, true},
        StateCase{"SettingsHideTheWorldPickOverlay", {"PlayButton"}, "SettingsButton", {"Settings"}, S::MainInterface, false, false, true},
        StateCase{"SettingsHideTheShopAndBringTheStaticCanvasBack", {"ActivateShopButton"}, "SettingsButton", {"Settings"}, S::MainInterface, false, false, true},
        StateCase{"OkGoesBackToTheTitle", {"SettingsButton"}, "OkButton", {"MainInterface"}, S::MainInterface, false, false, true},
        StateCase{"GoBackGoesBackToTheTitle", {"PlayButton"}, "GoBackButton", {"MainInterface"}, S::MainInterface, false, false, true},
        StateCase{"ShopOpensOnItsBoosterPage", {}, "ActivateShopButton", {"ShopBoosters"}, S::Shop, false, true, false},
        StateCase{"BoostersForwardTurnsToGems", {"ActivateShopButton"}, "BoostersForward", {"ShopGems"}, S::Shop, false, true, false},
        StateCase{"GemsBackTurnsToBoosters", {"ActivateShopButton", "BoostersForward"}, "GemsBack", {"ShopBoosters"}, S::Shop, false, true, false},
        StateCase{"BoostersBackLeavesTheShop", {"ActivateShopButton"}, "BoostersBack", {"MainInterface"}, S::MainInterface, false, false, true},
        StateCase{"LeaderboardKeepsTheWorldPickState", {"PlayButton"}, "LeaderboardButton", {"LeaderboardCanvas"}, S::WorldPick, true, false, true},
        StateCase{"RankingBackShowsTheTitleWithTheStateKept", {"PlayButton", "LeaderboardButton"}, "RankingBack", {"MainInterface"}, S::WorldPick, true, false, true},
        StateCase{"BackOnTheTitleDoesNothing", {}, "BackButtonWorldHUD", {"MainInterface"}, S::MainInterface, false, false, true},
        StateCase{"BackInTheShopDoesNothing", {"ActivateShopButton"}, "BackButtonWorldHUD", {"ShopBoosters"}, S::Shop, false, true, false},
        StateCase{"AnEventNobodyHearsChangesNothing", {}, "NoSuchButton", {"MainInterface"}, S::MainInterface, false, false, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MainMenuHandlerScript, TheMenuOpensOnTheTitlePageAlone) {
    MainMenuScene menu;
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"MainInterface"});
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::MainInterface);
    EXPECT_FALSE(menu.Menu().jumpedAlready);
    EXPECT_TRUE(menu.Shown("MenuBackdrop"));
    EXPECT_FALSE(menu.Shown("WorldPickHud"));
}

TEST(MainMenuHandlerScript, ATapOnPlayOpensWorldPickingAndTheOverlayBackButtonReturns) {
    MainMenuScene menu;
    menu.Tap(menu.Object("PlayButton"));
    EXPECT_EQ(menu.events.Count("PlayButton"), 1);
    // The rest needs the overlay's back button on screen to be tapped, so the test stops here if
    // world picking did not open.
    ASSERT_EQ(ShownPages(menu), std::vector<std::string>{"WorldPickCanvas"});

    menu.Tap(menu.Object("BackButtonWorldHUD"));
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"MainInterface"});
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::MainInterface);
    EXPECT_FALSE(menu.Shown("WorldPickHud"));
}

TEST(MainMenuHandlerScript, BackStepsFromTheScrolledLevelListToTheTopThenTheCarouselThenTheTitle) {
    // Level 21 is next, so world 1 opens on its last page.
    MainMenuScene menu(Progress{20, {}, {}});
    menu.PickWorld(0);
    RecyclingScroller& grid = menu.Get<RecyclingScroller>("LevelGrid");
    ASSERT_EQ(menu.Menu().mainMenuState, MainMenuState::LevelPick);
    // The first back step differs from the second only when the list is scrolled. At position 0
    // there would be nothing to scroll back, so the case must start further down.
    ASSERT_GT(grid.ScrollPosition(), 0.0f);

    menu.Emit(EventName::BackButtonWorldHUD);  // only scrolls back to the top
    EXPECT_EQ(grid.ScrollPosition(), 0.0f);
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::LevelPick);
    EXPECT_TRUE(menu.Shown("LevelScrollCanvas"));

    menu.Emit(EventName::BackButtonWorldHUD);  // back to the carousel
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::WorldPick);
    // The state left behind is recorded as well, which shows that the step went from the level
    // list straight to the carousel.
    EXPECT_EQ(menu.Menu().previousState, MainMenuState::LevelPick);
    EXPECT_TRUE(menu.Shown("WorldScrollCanvas"));
    EXPECT_FALSE(menu.Shown("LevelScrollCanvas"));
    EXPECT_TRUE(menu.Shown("WorldPickHud"));

    menu.Emit(EventName::BackButtonWorldHUD);  // back to the title
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::MainInterface);
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"MainInterface"});
    EXPECT_FALSE(menu.Shown("WorldPickHud"));
}

// Each world holds 20 levels, so with level 20 won the next one, 21, is the first of the second
// world, which is index 1 in the carousel.
TEST(MainMenuHandlerScript, TheCarouselJumpsToTheLastWorldReachedOncePerVisit) {
    MainMenuScene menu(Progress{20, {}, {}});
    SnapCarousel& carousel = menu.Get<SnapCarousel>("WorldCarousel");
    menu.Emit(EventName::PlayButton);
    EXPECT_EQ(carousel.CurrentIndex(), 0) << "the jump waits a frame";
    menu.Frames(2);
    EXPECT_EQ(carousel.CurrentIndex(), 1);
    EXPECT_TRUE(menu.Menu().jumpedAlready);

    // The player moves on to world 3, leaves and comes back: the carousel stays where it was left.
    carousel.SnapTo(3);
    menu.Emit(EventName::GoBackButton);
    menu.Emit(EventName::PlayButton);
    // Three frames are more than the two the first jump was given, so a repeated jump would have
    // had time to move the carousel back to index 1.
    menu.Frames(3);
    EXPECT_EQ(carousel.CurrentIndex(), 3);
}

TEST(MainMenuHandlerScript, AnOutOfRangeStateIsRefusedAndChangesNothing) {
    MainMenuScene menu;
    menu.Emit(EventName::PlayButton);
    // The cast makes a value that is not one of the menu's states. The refusal has to come before
    // anything is stored, so previousState must still be the MainInterface left by PlayButton, not
    // WorldPick.
    menu.Menu().UpdateMainMenuState(static_cast<MainMenuState>(7));
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::WorldPick);
    EXPECT_EQ(menu.Menu().previousState, MainMenuState::MainInterface);
    EXPECT_TRUE(menu.Shown("WorldPickHud"));
}

TEST(MainMenuHandlerScript, ClosingTheShopWipesItsPurchaseLine) {
    MainMenuScene menu;
    menu.Emit(EventName::ActivateShopButton);
    menu.Get<UIText>("BoughtToolTip").SetText("3 bombs bought");
    menu.Emit(EventName::BoostersBack);
    // The label is looked up whether shown or not, so its text can be read after the shop has
    // closed.
    EXPECT_EQ(menu.Get<UIText>("BoughtToolTip").Text(), "");
}

// One row of the back key table: the events that open a page, the event the key should send there,
// the pages shown afterwards and whether the game is asked to quit.
struct BackKeyCase {
    const char* name;
    std::vector<std::string> open;
    std::string emitted;  // empty: none
    std::vector<std::string> shownAfter;
    bool quits;
};

class MenuBackKey : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(MenuBackKey, TheBackKeyStepsBackFromEveryPage) {
    const BackKeyCase& c = GetParam();
    MainMenuScene menu;
    for (const std::string& event : c.open) menu.Emit(event);
    menu.Frames(1);
    // Forgets the events that opened the page, so that what is counted below comes from the key
    // press.
    menu.events.Clear();

    menu.engine.input.PressBack();
    menu.Frames(1);
    // Keeps just the events that mean a step back. Comparing the whole list fails both when the
    // wrong one is sent and when a single press sends two.
    const std::vector<std::string> backEvents = menu.events.Names(
        {"BackButtonWorldHUD", "GoBackButton", "RankingBack", "GemsBack", "BoostersBack"});
    EXPECT_EQ(backEvents, c.emitted.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.emitted});
    EXPECT_EQ(ShownPages(menu), c.shownAfter);
    EXPECT_EQ(menu.engine.QuitRequested(), c.quits);
}

// The gem page shows that the key goes back one step and not out of the shop: ActivateShopButton
// and BoostersForward lead to ShopGems, the key sends GemsBack, and ShopBoosters is shown. On the
// title there is no page to return to, so no event is expected and the quit request is.
INSTANTIATE_TEST_SUITE_P(
    Pages, MenuBackKey,
    ::testing::Values(BackKeyCase{"TitleQuits", {}, "", {"MainInterface"}, true},
                      BackKeyCase{"WorldPicking", {"PlayButton"}, "BackButtonWorldHUD", {"MainInterface"}, false},
                      BackKeyCase{"Settings", {"SettingsButton"}, "GoBackButton", {"MainInterface"}, false},
                      BackKeyCase{"Leaderboard", {"LeaderboardButton"}, "RankingBack", {"MainInterface"}, false},
                      BackKeyCase{"BoosterShop", {"ActivateShopButton"}, "BoostersBack", {"MainInterface"}, false},
                      BackKeyCase{"GemShopStepsToBoosters", {"ActivateShopButton", "BoostersForward"}, "GemsBack",
                                  {"ShopBoosters"}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// On the real title, Esc asks first: No (or Esc again) closes the question, Yes quits.
TEST(MainMenuHandlerScript, EscOnTheTitleAsksBeforeQuitting) {
    // Esc and the back key are separate inputs here: on the title PressBack quits at once, as the
    // table above expects, while PressEscape opens the question first.
    MainMenuScene menu;
    menu.engine.input.PressEscape();
    menu.Frames(1);
    ASSERT_TRUE(menu.Shown("QuitQuestion"));
    EXPECT_FALSE(menu.engine.QuitRequested());
    menu.Tap(menu.Object("QuitNo"));
    EXPECT_FALSE(menu.Shown("QuitQuestion"));
    EXPECT_FALSE(menu.engine.QuitRequested());

    // A frame runs after each press so that the two are handled one after the other, the first
    // opening the question and the second closing it.
    menu.engine.input.PressEscape();
    menu.Frames(1);
    menu.engine.input.PressEscape();
    menu.Frames(1);
    EXPECT_FALSE(menu.Shown("QuitQuestion"));
    EXPECT_FALSE(menu.engine.QuitRequested());

    // Opens the question a third time, which also shows that neither way of closing it keeps it
    // from coming back.
    menu.engine.input.PressEscape();
    menu.Frames(1);
    menu.Tap(menu.Object("QuitYes"));
    EXPECT_TRUE(menu.engine.QuitRequested());
}

// The aim guide's switch on the settings page flips the saved choice and its picture.
TEST(MainMenuHandlerScript, TheAimGuideSwitchFlipsTheSavedChoice) {
    MainMenuScene menu;
    menu.Emit(EventName::SettingsButton);
    menu.Frames(2);
    // Held by reference, so the checks after the taps see the picture as it is then.
    const UIImage& picture = menu.Get<UIImage>("AimGuideButton");
    EXPECT_EQ(picture.picture, "AimOnIcon");
    // Nothing has been saved for the guide yet, so this is the default: on.
    EXPECT_TRUE(AimGuideSwitch::IsOn(menu.engine.Save()));
    menu.Tap(menu.Object("AimGuideButton"));
    EXPECT_FALSE(AimGuideSwitch::IsOn(menu.engine.Save()));
    EXPECT_EQ(picture.picture, "AimOffIcon");
    menu.Tap(menu.Object("AimGuideButton"));
    EXPECT_TRUE(AimGuideSwitch::IsOn(menu.engine.Save()));
}

}  // namespace
}  // namespace vortex
