// The interface step: which button a press reaches, what the playfield still sees, clicks on
// release, handlers that change the screen mid-step, and keyboard focus.
#include "platform/ui/UIEventSystem.h"

#include "UIFixture.h"

#include "platform/core/Component.h"
#include "platform/ui/SnapCarousel.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using Clicks = std::vector<std::string>;

// Counts the presses the playfield (the cannon) would see.
class PlayfieldProbe : public Component {
public:
    int presses = 0;
    void Update() override {
        if (engine().input.PointerWentDown()) ++presses;
    }
};

TEST(UIEventSystem, ThePressReachesOnlyTheTopMostShownInteractableButton) {
    test::UIFixture ui;
    ui.MakeButton("Under", {640, 360});
    UIButton& over = ui.MakeButton("Over", {660, 360});
    ui.Tap({650, 360});
    over.gameObject().SetActive(false);
    ui.Tap({650, 360});
    over.gameObject().SetActive(true);
    over.interactable = false;
    ui.Tap({650, 360});
    EXPECT_EQ(ui.clicks, (Clicks{"Over", "Under", "Under"}));
}

TEST(UIEventSystem, PressesOnButtonsAreTakenFromThePlayfieldUnlessTheButtonLetsThemThrough) {
    test::UIFixture ui;
    auto& probe = ui.scene().CreateObject("Cannon").AddComponent<PlayfieldProbe>();
    ui.MakeButton("Menu", {100, 100});
    ui.MakeButton("Booster", {300, 100}).takesPress = false;

    ui.Tap({100, 100});
    EXPECT_EQ(probe.presses, 0);
    ui.Tap({300, 100});
    EXPECT_EQ(probe.presses, 1);  // the booster fires and the cannon's own filter judges the touch
    ui.Tap({900, 500});
    EXPECT_EQ(probe.presses, 2);
    EXPECT_EQ(ui.clicks, (Clicks{"Menu", "Booster"}));
}

TEST(UIEventSystem, AModalPanelKeepsInputToItselfAndTakesEveryPress) {
    test::UIFixture ui;
    auto& probe = ui.scene().CreateObject("Cannon").AddComponent<PlayfieldProbe>();
    ui.MakeButton("PauseButton", {100, 650}).takesPress = false;
    UIPanel& pause = ui.MakePanel("PausePanel", true);
    ui.MakeButton("Resume", {640, 360}, &pause.transform());
    UIPanel& dialog = ui.MakePanel("Dialog", true);
    ui.MakeButton("Ok", {640, 300}, &dialog.transform());
    dialog.gameObject().SetActive(false);

    ui.Tap({100, 650});  // outside the modal panel: nothing, and the cannon does not fire either
    ui.Tap({900, 100});
    ui.Tap({640, 360});
    EXPECT_EQ(ui.clicks, (Clicks{"Resume"}));
    EXPECT_EQ(probe.presses, 0);

    dialog.gameObject().SetActive(true);  // the later modal panel is on top
    EXPECT_EQ(ui.engine.ui.TopModal(), &dialog);
    ui.Tap({640, 360});
    ui.Tap({640, 300});
    EXPECT_EQ(ui.clicks, (Clicks{"Resume", "Ok"}));

    dialog.gameObject().SetActive(false);
    pause.gameObject().SetActive(false);
    ui.Tap({100, 650});
    ui.Tap({900, 100});
    EXPECT_EQ(ui.clicks, (Clicks{"Resume", "Ok", "PauseButton"}));
    EXPECT_EQ(probe.presses, 2);
}

// Sees the back key as the game's own components do (after the interface step).
struct BackProbe : Component {
    int backs = 0;
    void Update() override { backs += engine().input.BackWentDown() ? 1 : 0; }
};

TEST(UIEventSystem, TheBackKeyGoesToTheDialogOnTopWhenItAnswersIt) {
    test::UIFixture ui;
    auto& probe = ui.scene().CreateObject("Game").AddComponent<BackProbe>();
    UIPanel& pause = ui.MakePanel("PausePanel", true);  // no answer of its own: the game has the key
    UIPanel& dialog = ui.MakePanel("Dialog", true);
    int closes = 0;
    dialog.onBack = [&] {
        ++closes;
        dialog.gameObject().SetActive(false);
    };

    ui.engine.input.PressBack();
    ui.Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(probe.backs, 0) << "the dialog took the key";

    ui.engine.input.PressBack();
    ui.Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(probe.backs, 1);
    EXPECT_EQ(ui.engine.ui.TopModal(), &pause);
}

TEST(UIEventSystem, AClickOnReleaseComesOnlyWhenReleasedOverTheButtonWithoutACancel) {
    test::UIFixture ui;
    UIButton& play = ui.MakeButton("Play", {640, 360});
    play.clickOnRelease = true;

    ui.Hold({640, 360});
    EXPECT_TRUE(play.IsPressed());
    EXPECT_TRUE(ui.clicks.empty());
    ui.MoveTo({670, 370});  // moving on the button is fine outside scroll views
    ui.Release({670, 370});
    EXPECT_EQ(ui.clicks, (Clicks{"Play"}));
    EXPECT_FALSE(play.IsPressed());

    ui.Hold({640, 360});
    ui.Release({900, 360});  // released elsewhere
    ui.Hold({640, 360});
    ui.engine.ui.CancelPress();  // what a scroll view does once the press became a drag
    ui.Release({640, 360});
    EXPECT_EQ(ui.clicks, (Clicks{"Play"}));

    ui.engine.input.HoldPointer({640, 360});  // a quick click between two frames
    ui.engine.input.ReleasePointer({640, 360});
    ui.Frames(1);
    EXPECT_EQ(ui.clicks, (Clicks{"Play", "Play"}));

    // A script tapping once a frame: each tap's lift shares a frame with the next tap.
    ui.MakeButton("Shop", {300, 360}).clickOnRelease = true;
    ui.engine.input.PressPointer({640, 360});
    ui.Frames(1);
    ui.engine.input.PressPointer({300, 360});
    ui.Frames(2);
    EXPECT_EQ(ui.clicks, (Clicks{"Play", "Play", "Play", "Shop"}));
}

TEST(UIEventSystem, ACardSwipedBetweenTwoFramesDoesNotClick) {
    test::UIFixture ui;
    GameObject& row = ui.scene().CreateObject("Row");
    row.transform().SetPosition({640, 360, 0});
    SnapCarousel& carousel = row.AddComponent<SnapCarousel>();
    UIButton& card = ui.MakeButton("Card", {640, 360}, &row.transform(), 300, 300);
    card.clickOnRelease = true;
    carousel.AddItem(card.gameObject());

    ui.Hold({640, 360});
    ui.Release({700, 360});  // 60 px in one frame: the carousel never saw it move while held
    EXPECT_TRUE(ui.clicks.empty());
    ui.Hold({640, 360});
    ui.Release({650, 380});
    EXPECT_EQ(ui.clicks, (Clicks{"Card"}));
}

TEST(UIEventSystem, AHandlerThatSwapsPanelsDoesNotPassTheSamePressOn) {
    test::UIFixture ui;
    UIPanel& first = ui.MakePanel("First", false);
    UIPanel& second = ui.MakePanel("Second", false);
    UIButton& next = ui.MakeButton("Next", {640, 360}, &first.transform());
    UIButton& back = ui.MakeButton("Back", {640, 360}, &second.transform());
    ui.MakeButton("Help", {800, 360}, &first.transform());
    second.gameObject().SetActive(false);
    // Each button hides its own panel and shows the other, like menu pages.
    next.onClick = [&] {
        ui.clicks.push_back("Next");
        first.gameObject().SetActive(false);
        second.gameObject().SetActive(true);
    };
    back.onClick = [&] {
        ui.clicks.push_back("Back");
        second.gameObject().SetActive(false);
        first.gameObject().SetActive(true);
    };
    back.clickOnRelease = true;

    ui.Tap({640, 360});
    EXPECT_EQ(ui.clicks, (Clicks{"Next"}));  // the tap's release does not also click "Back"
    ui.Tap({640, 360});
    EXPECT_EQ(ui.clicks, (Clicks{"Next", "Back"}));

    ui.Key(NavigationKey::Right);  // focus "Next" and let Enter swap the pages away from it
    ASSERT_EQ(ui.engine.ui.Focused(), &next);
    ui.Key(NavigationKey::Submit);
    EXPECT_EQ(ui.clicks, (Clicks{"Next", "Back", "Next"}));
    EXPECT_EQ(ui.engine.ui.Focused(), nullptr);
    EXPECT_FALSE(next.HasFocus());
}

// A 3 x 2 grid of buttons (A B C over D E F), a back button at the bottom, one button off screen.
struct Grid : test::UIFixture {
    Grid() {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            buttons[i] = &MakeButton(names[i], {400.0f + 200.0f * static_cast<float>(i % 3), 500.0f - 150.0f * static_cast<float>(i / 3)});
        }
        back = &MakeButton("Back", {600, 100});
        MakeButton("Parked", {-500, 700});  // a panel waiting off screen to slide in
    }
    std::string FocusedName() {
        UIButton* f = engine.ui.Focused();
        return f ? f->gameObject().Name() : "none";
    }
    UIButton* buttons[6]{};
    UIButton* back = nullptr;
};

TEST(UIEventSystem, ArrowKeysWalkTheGridFromTheTopLeftAndEnterClicks) {
    Grid g;
    const std::vector<std::pair<NavigationKey, std::string>> walk = {
        {NavigationKey::Down, "A"},  {NavigationKey::Right, "B"}, {NavigationKey::Right, "C"},
        {NavigationKey::Right, "C"}, {NavigationKey::Down, "F"},  {NavigationKey::Left, "E"},
        {NavigationKey::Down, "Back"}, {NavigationKey::Up, "E"},  {NavigationKey::Up, "B"},
        {NavigationKey::Up, "B"},
    };
    for (const auto& [key, expected] : walk) {
        g.Key(key);
        EXPECT_EQ(g.FocusedName(), expected);
    }
    EXPECT_TRUE(g.buttons[1]->HasFocus());
    g.Key(NavigationKey::Submit);
    EXPECT_EQ(g.clicks, (Clicks{"B"}));
}

TEST(UIEventSystem, FocusGoesWithHiddenButtonsAndPressesButNotWithPointerMoves) {
    Grid g;
    g.Key(NavigationKey::Right);
    g.Key(NavigationKey::Right);
    ASSERT_EQ(g.FocusedName(), "B");
    g.MoveTo({800, 500});  // hovering C
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_TRUE(g.buttons[2]->IsHovered());

    g.buttons[1]->gameObject().SetActive(false);
    EXPECT_EQ(g.FocusedName(), "none");
    g.Key(NavigationKey::Submit);  // nothing focused: nothing clicks
    EXPECT_TRUE(g.clicks.empty());

    g.Key(NavigationKey::Down);
    ASSERT_EQ(g.FocusedName(), "A");
    g.Tap({1100, 650});  // a press on nothing still clears the focus ring
    EXPECT_EQ(g.FocusedName(), "none");
    EXPECT_FALSE(g.buttons[0]->HasFocus());

    g.buttons[1]->gameObject().SetActive(true);
    g.buttons[0]->interactable = false;  // the first focus skips what cannot take input
    g.Key(NavigationKey::Down);
    EXPECT_EQ(g.FocusedName(), "B");
    g.buttons[1]->interactable = false;  // and a focused button that stops taking input loses it
    g.Frames(1);
    EXPECT_EQ(g.FocusedName(), "none");
}

TEST(UIEventSystem, FocusStaysInsideAModalPanel) {
    Grid g;
    g.Key(NavigationKey::Down);
    ASSERT_EQ(g.FocusedName(), "A");
    UIPanel& dialog = g.MakePanel("Dialog", true);
    g.MakeButton("Yes", {500, 300}, &dialog.transform());
    g.MakeButton("No", {780, 300}, &dialog.transform());
    g.Key(NavigationKey::Right);  // "A" is outside the modal panel: the focus starts over inside
    EXPECT_EQ(g.FocusedName(), "Yes");
    g.Key(NavigationKey::Up);
    EXPECT_EQ(g.FocusedName(), "Yes");
    g.Key(NavigationKey::Right);
    EXPECT_EQ(g.FocusedName(), "No");
}

}  // namespace
}  // namespace vortex
