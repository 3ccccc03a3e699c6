#include "economy/ShopStockTexts.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void ShopStockTexts::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ReloadBoosterAmount, [this] { Refresh(); });
    events.Subscribe(EventName::DailyRewardAccepted, [this] { Refresh(); });
    events.Subscribe(EventName::BoughtBoosters, [this] { Refresh(); });
    Refresh();
}

void ShopStockTexts::OnEnable() { Refresh(); }

// A daily reward's stock is saved after its event, so a refresh may run a frame early: the next
// show or change catches up.
void ShopStockTexts::Refresh() {
    const SaveFile& save = engine().Save();
    for (auto& [key, text] : stockTexts) {
        if (text) text->SetNumber(save.LoadInt(key, 0));
    }
}

}  // namespace vortex
