/*
 * Sells booster packs for gems and pays out collected daily rewards, keeping both gems and stocks
 * in the save file. A purchase runs in a fixed order: PurchaseIsValid loads the balance into
 * loadedGems, BuyPack subtracts the price from it, AddToStock leaves the new total in
 * availableBoosters, and ShowConfirmation prints that total. Rewards use the same stock step but
 * skip the price and the confirmation.
 */
#include "economy/BoosterPurchaseManager.h"

#include "economy/GemAmount.h"
#include "menus/LocalizationScript.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <array>
#include <utility>

namespace vortex {
namespace {

struct Pack {
    std::string_view event;
    std::string_view boosterKey;
    int count;
};

// Every pack costs the same number of gems; only the count differs.
constexpr std::array<Pack, 5> kPacks{{
    {EventName::LighteningBooster, PowerUpValues::lighteningAmount, 2},
    {EventName::HourglassBooster, PowerUpValues::hourGlassAmount, 3},
    {EventName::BombBooster, PowerUpValues::bombAmount, 4},
    {EventName::PaintBooster, PowerUpValues::paintAmount, 4},
    {EventName::ReverseBooster, PowerUpValues::reverseAmount, 5},
}};

// Which stock each calendar picture fills; "GemIcon" pays gems instead.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRewardPictures{{
    {"bombChrome", PowerUpValues::bombAmount},
    {"freezeChrome", PowerUpValues::hourGlassAmount},
    {"lighteningChrome", PowerUpValues::lighteningAmount},
    {"PaintChrome", PowerUpValues::paintAmount},
    {"ReverseChrome", PowerUpValues::reverseAmount},
}};
// Kept out of the table above because gems are saved and announced differently from boosters.
constexpr std::string_view kGemPicture = "GemIcon";

}  // namespace

BoosterPurchaseManager::~BoosterPurchaseManager() {
    // The click handler captures this object, so it is removed before the object goes. It is set
    // only in Start, hence the check.
    if (HasStarted()) engine().dailyRewards.SetClickHandler(nullptr);
}

void BoosterPurchaseManager::Start() {
    if (textToolTip) textToolTip->SetText("");
    EventBus& events = engine().events;
    for (const Pack& pack : kPacks) {
        // The pack is captured by value, so the handler does not refer to the loop variable.
        events.Subscribe(pack.event, [this, pack] { BuyPack(pack.boosterKey, pack.count); });
    }
    engine().dailyRewards.SetClickHandler(
        [this](int day, int value, std::string_view picture) { OnDailyRewardCollected(day, value, picture); });
}

bool BoosterPurchaseManager::PurchaseIsValid() {
    const SaveFile& save = engine().Save();
    // A save without a gem entry counts as unable to pay.
    if (save.HasKey(GemAmount::kGemsKey)) {
        loadedGems = save.LoadInt(GemAmount::kGemsKey);
        // A balance equal to the price is enough: at a price of 100, 100 passes and 99 is refused.
        if (loadedGems > AmountOfGemsForBooster - 1) return true;
    }
    engine().events.Emit(EventName::PickedInvalid);
    return false;
}

void BoosterPurchaseManager::BuyPack(std::string_view boosterKey, int count) {
    if (!PurchaseIsValid()) return;
    Engine& e = engine();
    // Relies on loadedGems, which the check above has just refreshed.
    e.Save().SaveInt(GemAmount::kGemsKey, loadedGems - AmountOfGemsForBooster);
    e.events.Emit(EventName::BoughtBoosters);
    // The stock is saved before the reload event, so listeners that read it then find the new
    // amount.
    AddToStock(boosterKey, count);
    e.events.Emit(EventName::ReloadBoosterAmount);
    ShowConfirmation(boosterKey, count);
}

void BoosterPurchaseManager::AddToStock(std::string_view boosterKey, int count) {
    SaveFile& save = engine().Save();
    availableBoosters = save.LoadInt(boosterKey, 0) + count;
    save.SaveInt(boosterKey, availableBoosters);
}

void BoosterPurchaseManager::ShowConfirmation(std::string_view boosterKey, int count) {
    if (LocalizationScript::instance) LocalizationScript::instance->boughtBoosterAmount = count;
    stringBuilder = engine().localisation.Translate(boosterKey);
    // Appends the whole stock, not the pack size: 3 in stock plus a pack of 4 shows 7.
    stringBuilder += std::to_string(availableBoosters);
    if (textToolTip) textToolTip->SetText(stringBuilder);
}

void BoosterPurchaseManager::OnDailyRewardCollected(int /*day*/, int value, std::string_view picture) {
    Engine& e = engine();
    // Emitted for every collected reward, before the picture is matched; a picture that matches
    // nothing adds nothing.
    e.events.Emit(EventName::PurchaseComplete);
    for (const auto& [name, boosterKey] : kRewardPictures) {
        if (picture != name) continue;
        e.events.Emit(EventName::DailyRewardAccepted);
        AddToStock(boosterKey, value);
        return;
    }
    if (picture == kGemPicture) {
        SaveFile& save = e.Save();
        // Creates the entry at 0 on a save that has never held gems, so the load below finds a
        // value.
        if (!save.HasKey(GemAmount::kGemsKey)) save.SaveInt(GemAmount::kGemsKey, 0);
        save.SaveInt(GemAmount::kGemsKey, save.LoadInt(GemAmount::kGemsKey) + value);
        e.events.Emit(EventName::AddedGems);
    }
}

}  // namespace vortex
