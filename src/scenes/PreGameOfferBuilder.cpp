#include "scenes/PreGameOfferBuilder.h"

#include "cannon/Cannon.h"
#include "chain/PathMarker.h"
#include "economy/PreGameAdManager.h"
#include "menus/DefaultButtonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <array>
#include <string>
#include <string_view>

namespace vortex {

namespace {

struct Reward {
    std::string_view key;
    std::string_view picture;
};

// The offer's icons, in the order the level number picks them (level % 5).
constexpr std::array<Reward, 5> kRewards{{{PowerUpValues::bombAmount, "BombIcon"},
                                          {PowerUpValues::hourGlassAmount, "HourGlassIcon"},
                                          {PowerUpValues::lighteningAmount, "LighteningIcon"},
                                          {PowerUpValues::paintAmount, "PaintIcon"},
                                          {PowerUpValues::reverseAmount, "ReverseIcon"}}};

constexpr Vector3 kScreenCentre{640.0f, 360.0f, 0.0f};

constexpr std::string_view kPreGameTitleTerm = "preGameTitle";
constexpr std::string_view kPreGameOfferTerm = "preGameOffer";
constexpr std::string_view kWatchVideoTerm = "watchVideo";
constexpr std::string_view kNoThanksTerm = "noThanks";

GameObject& Label(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string term, float size) {
    GameObject& label = scene.CreateChild(parent, std::move(name), at);
    UIText& text = label.AddComponent<UIText>("", size);
    text.maxWidth = 500.0f;
    label.AddComponent<LocalizedText>(std::move(term));
    return label;
}

GameObject& Button(Scene& scene, GameObject& parent, std::string_view event, Vector3 at, ButtonLook look,
                   std::string term) {
    GameObject& button = scene.CreateChild(parent, std::string(event), at);
    // Wide enough for the longest language's label on one line.
    UIButton& press = button.AddComponent<UIButton>(280.0f, 64.0f);
    press.clickOnRelease = true;
    press.look = look;
    button.AddComponent<DefaultButtonScript>();
    Label(scene, button, std::string(event) + "Label", {}, std::move(term), 26.0f).GetComponent<UIText>()->maxWidth =
        264.0f;
    return button;
}

}  // namespace

void BuildPreGameOffer(Scene& scene) {
    PreGameAdManager& manager = scene.CreateObject("PreGameAdManager").AddComponent<PreGameAdManager>();

    GameObject& canvas = scene.CreateObject("PreGameAdCanvas");
    canvas.transform().SetPosition(kScreenCentre);
    UIPanel& card = canvas.AddComponent<UIPanel>(600.0f, 400.0f);
    card.modal = true;
    // The back key declines the offer, as "No thanks" does.
    card.onBack = [&scene] { scene.engine().events.Emit(EventName::PreGameAdXButton); };
    card.dimScreen = 0.55f;
    Label(scene, canvas, "PreGameTitle", {0.0f, 150.0f, 0.0f}, std::string(kPreGameTitleTerm), 40.0f).GetComponent<UIText>()->bold = true;
    // Low enough below the title for the offer to take two lines.
    Label(scene, canvas, "PreGameOffer", {0.0f, 92.0f, 0.0f}, std::string(kPreGameOfferTerm), 24.0f);
    for (const Reward& reward : kRewards) {
        GameObject& icon = scene.CreateChild(canvas, std::string(reward.key), {0.0f, 10.0f, 0.0f});
        icon.AddComponent<UIImage>(std::string(reward.picture), 120.0f, 120.0f);
        manager.rewardIcons.push_back(&icon);
    }
    // The video is not offered until the rewarded videos exist: shown, but it cannot be pressed.
    Button(scene, canvas, EventName::PreGameAdWatchButton, {-145.0f, -130.0f, 0.0f}, ButtonLook::Primary, std::string(kWatchVideoTerm))
        .GetComponent<UIButton>()
        ->interactable = false;
    Button(scene, canvas, EventName::PreGameAdXButton, {145.0f, -130.0f, 0.0f}, ButtonLook::Plain, std::string(kNoThanksTerm));
    canvas.SetActive(false);
    manager.preGameAdCanvas = &canvas;

    // Not inside the canvas: it flies on after the canvas closes.
    GameObject& flying = scene.CreateObject("BoughtBooster");
    flying.transform().SetPosition(kScreenCentre);
    flying.AddComponent<UIImage>("", 90.0f, 90.0f);
    flying.SetActive(false);
    manager.boughtBooster = &flying;

    for (int track = 1;; ++track) {
        GameObject* marker = scene.FindIncludingInactive("Marker" + std::to_string(track));
        PathMarker* pathMarker = marker ? marker->GetComponent<PathMarker>() : nullptr;
        if (!pathMarker) break;
        manager.pathMarkers.push_back(pathMarker);
    }
    if (GameObject* top = scene.FindIncludingInactive("Top")) manager.cannonScript = top->GetComponent<Cannon>();
    for (const Reward& reward : kRewards) {
        if (GameObject* amount = scene.FindIncludingInactive(reward.key)) {
            // The offer's own icon bears the same name and was made later; the bar's count has a UIText.
            if (amount->GetComponent<UIText>()) manager.boosterButtonTextObjects.push_back(amount);
        }
    }
}

}  // namespace vortex
