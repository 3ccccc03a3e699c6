// Builds the economy's screens and components: the shop's wares (five booster packs, the gem
// balance, the video for gems), the calendar panel, the terms and consent dialogs, the settings'
// privacy and share buttons, and the components behind them, in the main menu and in levels.
#pragma once

namespace vortex {

class GameObject;
class Scene;

struct ShopPages {
    /// The shop's canvas (a completed video counts as a shop video while it shows).
    GameObject* canvas = nullptr;
    GameObject* boosters = nullptr;
    GameObject* gems = nullptr;
    /// Width of the pages in reference pixels (the menu's shop is the whole screen).
    float width = 1280.0f;
    /// Size of the wares relative to the menu's.
    float scale = 1.0f;
};

/// Fills the shop's two pages with their wares.
void BuildShopWares(Scene& scene, const ShopPages& pages);
/// The main menu's economy: shop components, calendar, consent dialogs, settings buttons, ads start.
void BuildMainMenuEconomy(Scene& scene, const ShopPages& pages);
/// A level's economy: rewarded videos and the rewind, the shop, banner, interstitial pacing, analytics.
void BuildLevelEconomy(Scene& scene);

}  // namespace vortex
