/*
 * Runs the frost bomb's countdown: two tweens show it, and a routine waits it out, announces the
 * explosion and switches the bomb off.
 */
#include "enemies/FrostBombAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

namespace vortex {

void FrostBombAnimation::Start() {
    TweenManager& tweens = engine().tweens;
    // Each pulse starts again from the bomb's own scale.
    tweens.ScaleX(gameObject(), kPulseScale, kPulseSeconds).SetLoops(-1, LoopType::Restart);
    // The fuse and the wait in Detonation both use secondsForDetonation; change one alone and the
    // bar no longer fills as the bomb goes off.
    if (bombBar) tweens.ScaleX(bombBar->gameObject(), 1.0f, secondsForDetonation);
    StartRoutine(Detonation());
}

Routine FrostBombAnimation::Detonation() {
    co_await WaitSeconds{secondsForDetonation};
    engine().events.Emit(EventName::FrostBombDetonated);
    if (cameraTransitionEffect) cameraTransitionEffect->Play(kTransitionEnter);
    if (healthBar) healthBar->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace vortex
