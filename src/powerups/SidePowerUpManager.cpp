/*
 * Turns button events into spent boosters and shop page changes. Start subscribes the handlers and
 * then loads the stock; the five booster handlers differ only in the keys and the event they hand
 * to UseBooster. That path finds the stock text by name, checks that its button is shown and its
 * count is above zero, then counts the use, emits the power-up event and takes one off. A text
 * object's name doubles as its save-file key, and buttons and texts are paired by index, so names
 * and order must stay in step.
 */
#include "powerups/SidePowerUpManager.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <charconv>
#include <string>

namespace vortex {

namespace {

// Use counts for analytics, one save-file key per booster.
constexpr std::string_view kBombUseKey = "OnBombButton";
constexpr std::string_view kHourGlassUseKey = "OnHourGlassButton";
constexpr std::string_view kLighteningUseKey = "OnLighteningButton";
constexpr std::string_view kPaintUseKey = "OnPaintButton";
constexpr std::string_view kReverseUseKey = "OnReverseButton";

}  // namespace

void SidePowerUpManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::BombButton, [this] { OnBombButton(); });
    events.Subscribe(EventName::HourGlassButton, [this] { OnHourGlassButton(); });
    events.Subscribe(EventName::LighteningButton, [this] { OnLighteningButton(); });
    events.Subscribe(EventName::PaintButton, [this] { OnPaintButton(); });
    events.Subscribe(EventName::ReverseButton, [this] { OnReverseButton(); });
    // Rereads the saved counts into the texts. Spending writes the shown count minus one back to
    // the save file, so a stock raised there without this event would be overwritten by the next
    // press.
    events.Subscribe(EventName::ReloadBoosterAmount, [this] { LoadSavedBoughtPowerUps(); });
    events.Subscribe(EventName::InGameShopButton, [this] { ActivateShopCanvas(); });
    events.Subscribe(EventName::BoostersBack, [this] { OnBoostersBack(); });
    events.Subscribe(EventName::BoostersForward, [this] { OnBoostersForward(); });
    events.Subscribe(EventName::GemsBack, [this] { OnGemsBack(); });
    LoadSavedBoughtPowerUps();
}

void SidePowerUpManager::LoadSavedBoughtPowerUps() {
    SaveFile& save = engine().Save();
    for (std::size_t i = 0; i < possibleBoughtPowerUps.size(); ++i) {
        GameObject* button = possibleBoughtPowerUps[i];
        // A text list shorter than the button list is allowed: the buttons left over have no text
        // and are skipped.
        UIText* text = i < powerUpAmountObjects.size() ? powerUpAmountObjects[i] : nullptr;
        // A hidden button is not refreshed: its booster is not on offer in this level.
        if (!button || !text || !button->ActiveInHierarchy()) continue;
        const std::string& key = text->gameObject().Name();
        // Tells a stock spent down to 0 from one never saved: the first is shown as 0, and only
        // the second falls back to the count built into the text.
        if (save.HasKey(key)) {
            text->SetNumber(save.LoadInt(key));
            continue;
        }
        int firstPlayStock = 0;
        // When the built-in text is not a whole number nothing is saved, so the key stays absent
        // and the next load tries again.
        if (ParseStock(*text, firstPlayStock)) save.SaveInt(key, firstPlayStock);
    }
}

void SidePowerUpManager::OnBombButton() {
    UseBooster(PowerUpValues::bombAmount, kBombUseKey, EventName::BombPowerUpActivated);
}

void SidePowerUpManager::OnHourGlassButton() {
    UseBooster(PowerUpValues::hourGlassAmount, kHourGlassUseKey, EventName::PausePowerUpActivated);
}

void SidePowerUpManager::OnLighteningButton() {
    UseBooster(PowerUpValues::lighteningAmount, kLighteningUseKey, EventName::LightiningPowerUpActivated);
}

void SidePowerUpManager::OnPaintButton() {
    UseBooster(PowerUpValues::paintAmount, kPaintUseKey, EventName::PaintPowerUpActivated);
}

void SidePowerUpManager::OnReverseButton() {
    UseBooster(PowerUpValues::reverseAmount, kReverseUseKey, EventName::ReversePowerUpActivated);
}

// stockKey names both the text object and the save entry, while useCountKey is a separate counter.
// A press that fails one of the three checks below changes neither of them.
void SidePowerUpManager::UseBooster(std::string_view stockKey, std::string_view useCountKey,
                                    std::string_view powerUpEvent) {
    UIText* text = FindTextObject(stockKey);
    if (!text) {
        engine().log.Write(LogSeverity::Warning, "booster bar",
                           "no stock text " + std::string(stockKey) + "; the press is ignored");
        return;
    }
    // The text of a hidden button was never loaded from the save file; spending from it would
    // overwrite the player's real stock.
    if (!IsButtonShown(*text)) {
        engine().log.Write(LogSeverity::Warning, "booster bar",
                           std::string(stockKey) + " is not offered in this level; the press is ignored");
        return;
    }
    if (!ValidityOfBoughtPowerUp(*text)) {
        NotEnoughPowerUpLeft();
        return;
    }
    // Counted before the power-up acts, so a listener of the power-up event already sees this use.
    SaveButtonUse(useCountKey);
    engine().events.Emit(powerUpEvent);
    // Parses the text again instead of reusing the count checked above, so one is taken off
    // whatever the text shows after the emit.
    ReduceAmountOfBoughtPowerUp(*text);
}

UIText* SidePowerUpManager::FindTextObject(std::string_view objectNameToFind) const {
    for (UIText* text : powerUpAmountObjects) {
        if (text && text->gameObject().Name() == objectNameToFind) return text;
    }
    return nullptr;
}

// Finds the text by address, not by name, and uses its index to look up the button it belongs to.
bool SidePowerUpManager::IsButtonShown(const UIText& text) const {
    for (std::size_t i = 0; i < powerUpAmountObjects.size(); ++i) {
        if (powerUpAmountObjects[i] != &text) continue;
        const GameObject* button = i < possibleBoughtPowerUps.size() ? possibleBoughtPowerUps[i] : nullptr;
        return button == nullptr || button->ActiveInHierarchy();
    }
    return true;
}

// A count of 0, a negative count and unreadable text all fail alike, which sends the press to the
// shop.
bool SidePowerUpManager::ValidityOfBoughtPowerUp(const UIText& text) {
    int stock = 0;
    return ParseStock(text, stock) && stock > 0;
}

// Changes the shown count and the saved count together: a text showing 3 becomes 2, and 2 is saved
// under the text object's name. Unreadable text leaves both as they are.
void SidePowerUpManager::ReduceAmountOfBoughtPowerUp(UIText& text) {
    int stock = 0;
    if (!ParseStock(text, stock)) return;
    text.SetNumber(stock - 1);
    engine().Save().SaveInt(text.gameObject().Name(), stock - 1);
}

void SidePowerUpManager::NotEnoughPowerUpLeft() {
    engine().events.Emit(EventName::PickedInvalid);
    ActivateShopCanvas();
}

void SidePowerUpManager::SaveButtonUse(std::string_view buttonName) {
    SaveFile& save = engine().Save();
    // A missing key counts as no earlier use, so the first press stores 1 and the second 2.
    save.SaveInt(buttonName, save.HasKey(buttonName) ? save.LoadInt(buttonName) + 1 : 1);
}

bool SidePowerUpManager::ParseStock(const UIText& text, int& stock) const {
    const std::string& shown = text.Text();
    const char* first = shown.data();
    const char* last = first + shown.size();
    // from_chars accepts a leading minus but no plus sign or leading spaces, and it stops at the
    // first character that is not a digit.
    const auto [end, error] = std::from_chars(first, last, stock);
    // The end check rejects partly numeric text: "12a" parses as 12 but stops before the "a".
    // Empty text and numbers too large for int set the error instead.
    if (error != std::errc{} || end != last) {
        engine().log.Write(
            LogSeverity::Warning, "booster bar",
            "stock text " + text.gameObject().Name() + " shows '" + shown + "', not a whole number; counted as none");
        // Needed because from_chars has already written 12 in a case like "12a".
        stock = 0;
        return false;
    }
    return true;
}

void SidePowerUpManager::ActivateShopCanvas() {
    if (shopCanvas) {
        shopCanvas->SetActive(true);
    } else {
        engine().log.Write(LogSeverity::Warning, "booster bar", "the level has no shop to open");
    }
    if (GameManager::instance) {
        GameManager::instance->UpdateGameState(GameState::Paused);
    } else {
        engine().log.Write(LogSeverity::Warning, "booster bar", "no game manager; the game is not paused for the shop");
    }
}

void SidePowerUpManager::OnBoostersBack() {
    if (shopCanvas) shopCanvas->SetActive(false);
    if (GameManager::instance) {
        GameManager::instance->UpdateGameState(GameState::Running);
    } else {
        engine().log.Write(LogSeverity::Warning, "booster bar",
                           "no game manager; the game is not resumed after the shop");
    }
}

// Swaps pages only: the shop canvas stays open and the game state is not touched, so the pause
// holds until OnBoostersBack.
void SidePowerUpManager::OnBoostersForward() {
    if (shopBoosters) shopBoosters->SetActive(false);
    if (shopGems) shopGems->SetActive(true);
}

void SidePowerUpManager::OnGemsBack() {
    if (shopGems) shopGems->SetActive(false);
    if (shopBoosters) shopBoosters->SetActive(true);
}

}  // namespace vortex
