/*
 * Answers each FreezePlayer event with a routine of its own that waits and then emits
 * UnfreezePlayer, so hits at 0 and 1 seconds send thaws at 2.5 and 3.5.
 */
#include "level/FreezeHandler.h"

#include "platform/core/Engine.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

void FreezeHandler::Start() {
    engine().events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); });
}

void FreezeHandler::OnFreezePlayer() { StartRoutine(UnfreezeAfterDelay()); }

Routine FreezeHandler::UnfreezeAfterDelay() {
    co_await WaitSeconds{PowerUpValues::EnemyProjectileFreezeDuration};
    engine().events.Emit(EventName::UnfreezePlayer);
}

}  // namespace vortex
