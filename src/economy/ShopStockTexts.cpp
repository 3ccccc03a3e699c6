#include "economy/ShopStockTexts.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void ShopStockTexts::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ReloadBoosterAmount, [this] { Refresh(); });
    // A daily reward's stock is saved just after its event: look again a frame later.
    events.Subscribe(EventName::DailyRewardAccepted, [this] { StartOwnRoutine(RefreshNextFrame()); });
    events.Subscribe(EventName::BoughtBoosters, [this] { Refresh(); });
    Refresh();
}

void ShopStockTexts::OnEnable() { Refresh(); }

Routine ShopStockTexts::RefreshNextFrame() {
    co_await WaitFrame{};
    Refresh();
}

void ShopStockTexts::Refresh() {
    const SaveFile& save = engine().Save();
    for (auto& [key, text] : stockTexts) {
        if (text) text->SetNumber(save.LoadInt(key, 0));
    }
}

}  // namespace vortex
