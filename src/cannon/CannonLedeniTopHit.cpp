/*
 * Turns each FreezePlayer event into one ice burst, from Start onwards; without particles set, the
 * event is ignored.
 */
#include "cannon/CannonLedeniTopHit.h"

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

namespace vortex {

void CannonLedeniTopHit::Start() { engine().events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); }); }

void CannonLedeniTopHit::OnFreezePlayer() {
    if (iceHitParticles) iceHitParticles->Play(kBurst);
}

}  // namespace vortex
