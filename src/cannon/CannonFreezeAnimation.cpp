/*
 * Subscribes the two freeze handlers once; after that each event sets the picture directly, with
 * no work per frame.
 */
#include "cannon/CannonFreezeAnimation.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

void CannonFreezeAnimation::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); });
    events.Subscribe(EventName::UnfreezePlayer, [this] { OnUnfreezePlayer(); });
}

}  // namespace vortex
