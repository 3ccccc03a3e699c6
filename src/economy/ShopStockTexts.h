// The shop's "owned" numbers: the player's stock of each booster kind, refreshed when the shop
// shows and whenever a purchase, a video or a daily reward changes a stock.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string>
#include <utility>
#include <vector>

namespace vortex {

class UIText;

class ShopStockTexts : public Component {
public:
    /// Each stock key with the text that shows it.
    std::vector<std::pair<std::string, UIText*>> stockTexts;

    void Start() override;
    void OnEnable() override;
    void Refresh();

private:
    Routine RefreshNextFrame();
};

}  // namespace vortex
