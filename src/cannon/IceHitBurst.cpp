/*
 * Plays the burst on FreezePlayer; the handler registered by Start captures this, so the component
 * must outlive its subscription.
 */
#include "cannon/IceHitBurst.h"

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

namespace vortex {

void IceHitBurst::Start() { engine().events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); }); }

void IceHitBurst::OnFreezePlayer() {
    if (iceHitParticles) iceHitParticles->Play(kBurst);
}

}  // namespace vortex
