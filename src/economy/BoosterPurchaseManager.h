// The booster shop: five packs, each 10 gems, and the daily-rewards calendar's collections. A pack
// is bought only with enough gems; the shop's confirmation line then says how many boosters of
// the kind the player has now.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace vortex {

class UIText;

class BoosterPurchaseManager : public Component {
public:
    /// The shop's confirmation line; emptied when the shop starts.
    UIText* textToolTip = nullptr;
    static constexpr int AmountOfGemsForBooster = 10;
    int loadedGems = 0;
    int availableBoosters = 0;
    std::string stringBuilder;

    ~BoosterPurchaseManager() override;

    void Start() override;

    /// Buys one pack of count boosters under the stock key.
    void BuyPack(std::string_view boosterKey, int count);
    /// The calendar's click: the player collected the reward of that day.
    void OnDailyRewardCollected(int day, int value, std::string_view picture);

private:
    bool PurchaseIsValid();
    void AddToStock(std::string_view boosterKey, int count);
    void ShowConfirmation(std::string_view boosterKey, int count);
};

}  // namespace vortex
