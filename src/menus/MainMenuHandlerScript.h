// The main menu's page switcher: it shows exactly one page at a time (the title page, world and
// level picking, settings, the leaderboard, the two shop pages) in answer to the menu buttons'
// events, and keeps which part of the menu the player is in, which decides the world-picking
// overlay, the shop's canvas, the always-present canvas and what "back" does while picking.
#pragma once

#include "menus/MainMenuState.h"
#include "platform/core/Component.h"

#include <string_view>
#include <vector>

namespace vortex {

class GameObject;
class RecyclingScroller;
class ScrollCanvasManager;
class WorldMaker;

class MainMenuHandlerScript : public Component {
public:
    /// The pages, addressed by their object names ("MainInterface", "WorldPickCanvas", "Settings",
    /// "LeaderboardCanvas", "ShopBoosters", "ShopGems").
    std::vector<GameObject*> canvases;
    /// Shown while picking worlds and levels; its back button emits "BackButtonWorldHUD".
    GameObject* worldPickHud = nullptr;
    /// The shop's own canvas, shown only in the shop.
    GameObject* shopCanvas = nullptr;
    /// Shown in every part of the menu but the shop.
    GameObject* staticCanvas = nullptr;
    ScrollCanvasManager* scrollCanvasManager = nullptr;
    WorldMaker* worldMaker = nullptr;
    /// The level grid; back scrolls it to its top first.
    RecyclingScroller* levelListScroller = nullptr;
    MainMenuState mainMenuState = MainMenuState::MainInterface;
    MainMenuState previousState = MainMenuState::MainInterface;
    /// The carousel has been moved to the last world reached in this visit of the menu.
    bool jumpedAlready = false;

    /// Enters the title page's state, then listens to the menu's events.
    void Start() override;

    /// Changes the state and applies its overlays. A value outside the four states is refused
    /// with a log line and changes nothing.
    void UpdateMainMenuState(MainMenuState newState);
    /// Shows every page named nameOfPanel and hides all the others (a name of no page hides all).
    void ActivatePanel(std::string_view nameOfPanel);

    void OnPlayButton();
    void OnPickedWorld();
    void OnBackButtonWorldHUD();
    void OnGoBackButton();
    void OnSettingsButton();
    void OnActivateShopButton();
    void OnBoostersForward();
    void OnGemsBack();
    void OnBoostersBack();
    void OnLeaderboardButton();
    void OnRankingBack();

private:
    /// The state changes without UpdateMainMenuState's own effects.
    void SetStateDirectly(MainMenuState newState);
    /// The first time in this visit: a frame from now the carousel snaps to the last world reached.
    void JumpToIndexIfFirstWorldLoad();
    /// The overlay shows when world picking was entered from the title page.
    void ApplyOverlayRule();
};

}  // namespace vortex
