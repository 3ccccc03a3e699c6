#include "scenes/PowerUpBuilder.h"

#include "cannon/CannonTargetValidity.h"
#include "cannon/SelfDestructPowerUp.h"
#include "menus/DefaultButtonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerSpawner.h"
#include "powerups/SidePowerUpManager.h"
#include "powerups/SpawnBombEffect.h"
#include "scenes/EconomyBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scoring/SelfDestructEffect.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vortex {

namespace {

constexpr std::string_view kPickUpPool = "PowerUp";
constexpr std::string_view kPickUpTag = "PowerUp";
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kCannonObjectName = "Top";

// The five pick-ups; shots tell which power-up they took by these names.
constexpr std::array<std::string_view, 5> kPickUpNames{"PausePowerUp", "BombPowerUp", "ReversePowerUp",
                                                       "PaintPowerUp", "LighteningPowerUp"};
// Each pick-up's picture, in the order of kPickUpNames.
constexpr std::array<Sprite, kPickUpNames.size()> kPickUpSprites{Sprite::PickUpPause, Sprite::PickUpBomb,
                                                                 Sprite::PickUpReverse, Sprite::PickUpPaint,
                                                                 Sprite::PickUpLightning};
// A pick-up is drawn a little larger than a ball; its trigger matches the picture.
constexpr float kPickUpRadius = 0.6f;
// One pick-up lies on the field at a time; the next appears at least a frame after the last went.
constexpr int kPickUpPreload = 1;
// Two bombs may explode within the 1.5 s an explosion stays.
constexpr int kExplosionPreload = 2;

// Booster icons, in the bar's order (bomb, hourglass, lightning, paint, reverse).
constexpr std::array<std::string_view, 5> kBoosterIcons{"BombIcon", "HourGlassIcon", "LighteningIcon", "PaintIcon",
                                                        "ReverseIcon"};
constexpr float kAmountFontSize = 24.0f;
// The count sits in the button's bottom-right corner, this far in from the edges (pixels).
constexpr float kAmountInset = 14.0f;
// The shop button stands below the pause button in the top-right corner (pixels, bottom-left origin).
constexpr ScreenRect kShopButtonRect{1190.0f, 550.0f, 70.0f, 70.0f};
constexpr std::string_view kShopIcon = "ShopIcon";
// Texts of the shop's pages.
constexpr std::string_view kBoosterShopTerm = "boosterShop";
constexpr std::string_view kGemShopTerm = "gemShop";
// The shop's card, and its wares' size relative to the menu's full-screen shop.
constexpr float kShopWidth = 1100.0f;
constexpr float kShopHeight = 560.0f;
constexpr float kShopWareScale = 0.85f;

Vector3 CentreOf(const ScreenRect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f}; }

// The rectangle of booster slot i: the level's, or the default bar's for a slot the level leaves out.
ScreenRect BoosterRect(const LevelDefinition& level, std::size_t i) {
    const std::vector<ScreenRect>& rects = level.cannonTargetValidity.sidePowerUpButtons;
    if (i < rects.size()) return rects[i];
    static const CannonTargetValidityData kDefaults;
    return kDefaults.sidePowerUpButtons[std::min(i, kDefaults.sidePowerUpButtons.size() - 1)];
}

// One line of a shop page, translated.
GameObject& ShopText(Scene& scene, GameObject& page, std::string name, Vector3 at, std::string term, float size) {
    GameObject& line = scene.CreateChild(page, std::move(name), at);
    UIText& text = line.AddComponent<UIText>("", size);
    text.maxWidth = 560.0f;
    line.AddComponent<LocalizedText>(std::move(term));
    return line;
}

// A shop page: its title, a back button and, on the first page, a button to the next one. The
// wares come from the economy's builder.
void BuildShopPage(Scene& scene, GameObject& page, std::string_view titleTerm, std::string_view backEvent,
                   std::string_view forwardEvent) {
    ShopText(scene, page, page.Name() + "Title", {0.0f, 215.0f, 0.0f}, std::string(titleTerm), 40.0f)
        .GetComponent<UIText>()
        ->bold = true;
    auto button = [&](std::string_view event, Vector3 at, std::string_view icon) {
        GameObject& b = scene.CreateChild(page, std::string(event), at);
        b.AddComponent<UIImage>(std::string(icon), 72.0f, 72.0f);
        UIButton& press = b.AddComponent<UIButton>(72.0f, 72.0f);
        press.clickOnRelease = true;
        press.look = ButtonLook::Round;
        b.AddComponent<DefaultButtonScript>();
    };
    button(backEvent, {-480.0f, 210.0f, 0.0f}, forwardEvent.empty() ? "BackIcon" : "CloseIcon");
    if (!forwardEvent.empty()) button(forwardEvent, {480.0f, -205.0f, 0.0f}, "GemIcon");
}

void BuildBoosterBar(Scene& scene, const LevelDefinition& level) {
    SidePowerUpManager& bar = scene.CreateObject("SidePowerUpManager").AddComponent<SidePowerUpManager>();
    GameObject* top = scene.FindIncludingInactive(kCannonObjectName);
    CannonTargetValidity* touchFilter = top ? top->GetComponent<CannonTargetValidity>() : nullptr;

    const auto& slots = level.sidePowerUpManager.boosters;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BoosterSlotData& slot = slots[i];
        const ScreenRect rect = BoosterRect(level, i);
        // A button press is the event of the button's name, so the object bears it exactly.
        GameObject& button = scene.CreateObject(slot.buttonName);
        button.transform().SetPosition(CentreOf(rect));
        button.AddComponent<UIImage>(std::string(kBoosterIcons[i]), rect.width, rect.height);
        button.AddComponent<UIButton>(rect.width, rect.height).takesPress = false;
        button.AddComponent<DefaultButtonScript>();

        GameObject& amount = scene.CreateObject(slot.amountKey, "Untagged", &button.transform());
        amount.transform().SetLocalPosition(
            {rect.width * 0.5f - kAmountInset, -rect.height * 0.5f + kAmountInset, 0.0f});
        // The first-play stock: shown until the save file holds the player's own count.
        UIText& text = amount.AddComponent<UIText>(std::to_string(slot.initialAmount), kAmountFontSize);
        text.align = TextAlign::Right;

        button.SetActive(slot.active);
        bar.possibleBoughtPowerUps.push_back(&button);
        bar.powerUpAmountObjects.push_back(&text);
        // The touch filter swallows touches on this rectangle only while the button is shown.
        if (touchFilter && i < touchFilter->sidePowerUpButtons.size()) touchFilter->sidePowerUpButtons[i].object = &button;
    }

    GameObject& shopButton = scene.CreateObject(std::string(EventName::InGameShopButton));
    shopButton.transform().SetPosition(CentreOf(kShopButtonRect));
    shopButton.AddComponent<UIImage>(std::string(kShopIcon), kShopButtonRect.width, kShopButtonRect.height);
    shopButton.AddComponent<UIButton>(kShopButtonRect.width, kShopButtonRect.height).takesPress = false;
    shopButton.AddComponent<DefaultButtonScript>();
    // The shop button belongs to the bar: a tap on it opens the shop and does not also fire.
    if (touchFilter) touchFilter->sidePowerUpButtons.push_back({kShopButtonRect, &shopButton});

    // The shop's pages get their wares with the shop itself; here they open, show their titles,
    // turn and close.
    GameObject& shop = scene.CreateObject("ShopCanvas");
    shop.transform().SetPosition({640.0f, 360.0f, 0.0f});
    UIPanel& shopPanel = shop.AddComponent<UIPanel>(kShopWidth, kShopHeight);
    shopPanel.modal = true;
    // The back key closes the shop and play goes on (while paused it would leave the level).
    shopPanel.onBack = [&scene] { scene.engine().events.Emit(EventName::BoostersBack); };
    shopPanel.dimScreen = 0.55f;
    GameObject& boosters = scene.CreateObject("ShopBoosters", "Untagged", &shop.transform());
    BuildShopPage(scene, boosters, kBoosterShopTerm, EventName::BoostersBack, EventName::BoostersForward);
    GameObject& gems = scene.CreateObject("ShopGems", "Untagged", &shop.transform());
    BuildShopPage(scene, gems, kGemShopTerm, EventName::GemsBack, {});
    gems.SetActive(false);
    BuildShopWares(scene, ShopPages{&shop, &boosters, &gems, kShopWidth, kShopWareScale});
    shop.SetActive(false);
    bar.shopCanvas = &shop;
    bar.shopBoosters = &boosters;
    bar.shopGems = &gems;
}

void BuildPowerSpawner(Scene& scene, const LevelDefinition& level) {
    ObjectPool& pool = scene.engine().pools.GetOrCreate(scene, kPickUpPool);
    std::array<const Prefab*, kPickUpNames.size()> prefabs{};
    const std::vector<std::string>& offered = level.powerSpawner.powerUpArray;
    for (std::size_t k = 0; k < kPickUpNames.size(); ++k) {
        const Prefab& prefab = scene.CreatePrefab(std::string(kPickUpNames[k]), std::string(kPickUpTag),
                                                  [sprite = kPickUpSprites[k]](GameObject& pickUp) {
                                                      pickUp.AddComponent<Renderer>(nullptr, sprite);
                                                      pickUp.AddComponent<CircleCollider>(kPickUpRadius);
                                                      pickUp.AddComponent<SelfDestructPowerUp>();
                                                  });
        const bool isOffered = std::find(offered.begin(), offered.end(), kPickUpNames[k]) != offered.end();
        pool.AddTemplate(prefab, isOffered ? kPickUpPreload : 0);
        prefabs[k] = &prefab;
    }

    PowerSpawner& spawner = scene.CreateObject("PowerSpawner").AddComponent<PowerSpawner>();
    for (const std::string& name : offered) {
        const auto at = std::find(kPickUpNames.begin(), kPickUpNames.end(), name);
        if (at == kPickUpNames.end()) {
            scene.engine().log.Write(LogSeverity::Warning, "power spawner", "unknown pick-up " + name + "; left out");
            continue;
        }
        spawner.powerUpArray.push_back(prefabs[static_cast<std::size_t>(at - kPickUpNames.begin())]);
    }
    spawner.minWaitPowerUp = level.powerSpawner.minWaitPowerUp;
    spawner.maxWaitPowerUp = level.powerSpawner.maxWaitPowerUp;
    for (const TrackData& track : level.tracks) {
        const GameObject* object = scene.FindIncludingInactive(TrackObjectName(track.brojStaze));
        spawner.pathCreator.push_back(object ? object->GetComponent<PathCreator>() : nullptr);
    }
}

void BuildBombEffect(Scene& scene) {
    const Prefab& explosion = scene.CreatePrefab("BombExplosion", "Untagged", [](GameObject& effect) {
        effect.AddComponent<Renderer>(nullptr, Sprite::Explosion);
        effect.AddComponent<SelfDestructEffect>();
    });
    scene.engine().pools.GetOrCreate(scene, kEffectPool).AddTemplate(explosion, kExplosionPreload);
    scene.CreateObject("BombEffects").AddComponent<SpawnBombEffect>().bombEffectTemplate = &explosion;
}

}  // namespace

void BuildPowerUps(Scene& scene, const LevelDefinition& level) {
    BuildBoosterBar(scene, level);
    BuildPowerSpawner(scene, level);
    BuildBombEffect(scene);
}

}  // namespace vortex
