/*
 * Start must run before a freeze can show here; each FreezePlayer then plays kBurst on this
 * component's own particles, if set.
 */
#include "cannon/PlayIceHitAnimation.h"

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

namespace vortex {

void PlayIceHitAnimation::Start() { engine().events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); }); }

void PlayIceHitAnimation::OnFreezePlayer() {
    if (iceHitParticles) iceHitParticles->Play(kBurst);
}

}  // namespace vortex
