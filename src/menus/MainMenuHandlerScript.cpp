/*
 * Answers menu events by changing two separate things: the visible page, through ActivatePanel,
 * and the menu state with its overlays, through UpdateMainMenuState or SetStateDirectly. Most
 * handlers change both, while the leaderboard pair changes just the page. The overlay rule looks
 * at previousState, so the state has to be set before the rule is applied. The first entry into
 * world picking also starts the carousel's jump, guarded by jumpedAlready.
 */
#include "menus/MainMenuHandlerScript.h"

#include "menus/ScrollCanvasManager.h"
#include "menus/WorldMaker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RecyclingScroller.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

namespace {

constexpr std::string_view kMainInterfacePanel = "MainInterface";
constexpr std::string_view kWorldPickPanel = "WorldPickCanvas";
constexpr std::string_view kSettingsPanel = "Settings";
constexpr std::string_view kLeaderboardPanel = "LeaderboardCanvas";
constexpr std::string_view kShopBoostersPanel = "ShopBoosters";
constexpr std::string_view kShopGemsPanel = "ShopGems";

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MainMenuHandlerScript::Start() {
    // Puts the overlays in their title-page setting whatever the scene had active; it does not
    // select a page.
    UpdateMainMenuState(MainMenuState::MainInterface);
    EventBus& events = engine().events;
    events.Subscribe(EventName::PlayButton, [this] { OnPlayButton(); });
    events.Subscribe(EventName::PickedWorld, [this] { OnPickedWorld(); });
    events.Subscribe(EventName::BackButtonWorldHUD, [this] { OnBackButtonWorldHUD(); });
    events.Subscribe(EventName::GoBackButton, [this] { OnGoBackButton(); });
    events.Subscribe(EventName::OkButton, [this] { OnGoBackButton(); });
    events.Subscribe(EventName::SettingsButton, [this] { OnSettingsButton(); });
    events.Subscribe(EventName::ActivateShopButton, [this] { OnActivateShopButton(); });
    events.Subscribe(EventName::BoostersForward, [this] { OnBoostersForward(); });
    events.Subscribe(EventName::GemsBack, [this] { OnGemsBack(); });
    events.Subscribe(EventName::BoostersBack, [this] { OnBoostersBack(); });
    events.Subscribe(EventName::LeaderboardButton, [this] { OnLeaderboardButton(); });
    events.Subscribe(EventName::RankingBack, [this] { OnRankingBack(); });
}

void MainMenuHandlerScript::UpdateMainMenuState(MainMenuState newState) {
    // Checked before anything is written, so a refused value leaves previousState as well as
    // mainMenuState untouched. An enum class can still hold such a value after a cast.
    switch (newState) {
        case MainMenuState::MainInterface:
        case MainMenuState::WorldPick:
        case MainMenuState::LevelPick:
        case MainMenuState::Shop: break;
        default:
            engine().log.Write(
                LogSeverity::Warning, "MainMenuHandlerScript",
                "menu state " + std::to_string(static_cast<int>(newState)) + " is out of range; state unchanged");
            return;
    }
    // Must come before the effects below, since ApplyOverlayRule compares against the state just
    // left.
    SetStateDirectly(newState);
    switch (newState) {
        case MainMenuState::MainInterface:
            // This is the one place that hides the picking overlay; ApplyOverlayRule only ever
            // shows it.
            Show(worldPickHud, false);
            Show(shopCanvas, false);
            Show(staticCanvas, true);
            break;
        case MainMenuState::WorldPick:
            JumpToIndexIfFirstWorldLoad();
            ApplyOverlayRule();
            break;
        case MainMenuState::LevelPick: ApplyOverlayRule(); break;
        case MainMenuState::Shop:
            Show(shopCanvas, true);
            Show(staticCanvas, false);
            break;
    }
}

void MainMenuHandlerScript::ActivatePanel(std::string_view nameOfPanel) {
    // Pages are matched by object name, so renaming a page object without its constant hides it
    // for good. A null entry yields false and is then skipped by Show.
    for (GameObject* panel : canvases) Show(panel, panel && panel->Name() == nameOfPanel);
}

void MainMenuHandlerScript::SetStateDirectly(MainMenuState newState) {
    // Setting the same state twice makes both fields equal. Going from the booster page to the gem
    // page, for example, leaves Shop in both.
    previousState = mainMenuState;
    mainMenuState = newState;
}

void MainMenuHandlerScript::JumpToIndexIfFirstWorldLoad() {
    if (jumpedAlready) return;
    if (worldMaker) worldMaker->StartJumpToLastWorld();
    // Set even when there is no worldMaker, so one assigned later does not trigger the jump.
    jumpedAlready = true;
}

void MainMenuHandlerScript::ApplyOverlayRule() {
    // Moving between world and level picking leaves the overlay as it is, because the state just
    // left is then not MainInterface.
    if (previousState == MainMenuState::MainInterface) Show(worldPickHud, true);
}

void MainMenuHandlerScript::OnPlayButton() {
    // A day's reward, when one is due, shows over world picking.
    Engine& e = engine();
    // Has to precede IsDue, which depends on the save and the player's local day handed over here.
    e.dailyRewards.Initialise(e.Save(), WallClock::LocalDayNumber(e.clock.Now()));
    if (e.dailyRewards.IsDue()) e.dailyRewards.Show();
    ActivatePanel(kWorldPickPanel);
    // Sets the state directly and then takes the same two steps as the WorldPick case of
    // UpdateMainMenuState; keep the two in step.
    SetStateDirectly(MainMenuState::WorldPick);
    JumpToIndexIfFirstWorldLoad();
    ApplyOverlayRule();
}

void MainMenuHandlerScript::OnPickedWorld() {
    // The page stays as it is: level picking has no page name of its own among the constants
    // above.
    SetStateDirectly(MainMenuState::LevelPick);
    ApplyOverlayRule();
}

void MainMenuHandlerScript::OnBackButtonWorldHUD() {
    switch (mainMenuState) {
        // The overlay's back button leaves world picking for the title page, just as the ordinary
        // back button does.
        case MainMenuState::WorldPick: OnGoBackButton(); return;
        case MainMenuState::LevelPick:
            // The first press only brings a scrolled list back to its top.
            if (levelListScroller && levelListScroller->ScrollPosition() > 0.0f) {
                levelListScroller->JumpToDataIndex(0);
                return;
            }
            if (scrollCanvasManager) scrollCanvasManager->TurnOnWorldPicking();
            // previousState becomes LevelPick here, so the overlay rule changes nothing and the
            // overlay stays up for world picking.
            SetStateDirectly(MainMenuState::WorldPick);
            JumpToIndexIfFirstWorldLoad();
            ApplyOverlayRule();
            return;
        case MainMenuState::MainInterface:
        case MainMenuState::Shop: return;
    }
}

void MainMenuHandlerScript::OnGoBackButton() {
    ActivatePanel(kMainInterfacePanel);
    UpdateMainMenuState(MainMenuState::MainInterface);
}

void MainMenuHandlerScript::OnSettingsButton() {
    ActivatePanel(kSettingsPanel);
    // Settings counts as part of the title page, so the picking overlay and the shop canvas are
    // hidden and no state of its own is needed.
    UpdateMainMenuState(MainMenuState::MainInterface);
}

void MainMenuHandlerScript::OnActivateShopButton() {
    // The state brings up the shop's canvas and the panel name chooses the page, so entering the
    // shop needs both calls.
    UpdateMainMenuState(MainMenuState::Shop);
    ActivatePanel(kShopBoostersPanel);
}

void MainMenuHandlerScript::OnBoostersForward() {
    ActivatePanel(kShopGemsPanel);
    UpdateMainMenuState(MainMenuState::Shop);
}

void MainMenuHandlerScript::OnGemsBack() {
    ActivatePanel(kShopBoostersPanel);
    UpdateMainMenuState(MainMenuState::Shop);
}

void MainMenuHandlerScript::OnBoostersBack() {
    ActivatePanel(kMainInterfacePanel);
    UpdateMainMenuState(MainMenuState::MainInterface);
}

void MainMenuHandlerScript::OnLeaderboardButton() {
    // The banner ad is hidden here while the leaderboard shows, once banners exist.
    ActivatePanel(kLeaderboardPanel);
}

void MainMenuHandlerScript::OnRankingBack() { ActivatePanel(kMainInterfacePanel); }

}  // namespace vortex
