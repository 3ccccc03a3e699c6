/*
 * Shows the saved gem balance on a text, reading the save file afresh at the start and on each gem
 * event, so no copy of the balance is kept here.
 */
#include "economy/GemAmount.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

void GemAmount::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::AddedGems, [this] { ShowGems(); });
    events.Subscribe(EventName::BoughtBoosters, [this] { ShowGems(); });
    ShowGems();
}

void GemAmount::ShowGems() {
    if (!gemText) return;
    gemText->SetText(std::to_string(engine().Save().LoadInt(kGemsKey, 0)));
}

}  // namespace vortex
