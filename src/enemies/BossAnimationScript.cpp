/*
 * Drives how a boss looks when hit and when it dies, and decides whether a hit counts. OnHitBoss
 * answers with HitShield while the shield is up; otherwise it raises the shield, asks for a flash
 * and reports the damage. HitFlash runs as a standing routine that waits for the shakeOn flag.
 * Death sets dead_, which shuts out later hits, then starts the fade that ends in
 * FinishedBossLevel.
 */
#include "enemies/BossAnimationScript.h"

#include "chain/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
constexpr std::string_view kShakeKeyword = "SHAKEUV_ON";
constexpr std::string_view kHitKeyword = "HITEFFECT_ON";
constexpr std::string_view kFadeKeyword = "FADE_ON";
constexpr std::string_view kFadeAmount = "_FadeAmount";
}  // namespace

void BossAnimationScript::Start() {
    if (const Renderer* renderer = gameObject().GetComponent<Renderer>()) mat = renderer->material;
    if (!mat)
        engine().log.Write(LogSeverity::Warning, "BossAnimationScript",
                           "boss " + gameObject().Name() + ": no material; it will not flash or fade");
    EventBus& events = engine().events;
    events.Subscribe(EventName::HitBoss, [this] { OnHitBoss(); });
    events.Subscribe(EventName::BossDied, [this] { OnBossDied(); });
    StartRoutine(HitFlash());
}

void BossAnimationScript::OnHitBoss() {
    // A dissolving boss takes no more hits: its health is gone and the level is ending.
    if (dead_) return;
    if (shieldsActive) {
        engine().events.Emit(EventName::HitShield);
        return;
    }
    // The hit that raises the shield still does damage; those that follow within shieldDuration
    // meet the shield. The handle check keeps a second shield routine from starting beside a
    // running one.
    if (!engine().routines.IsRunning(shieldRunning)) shieldRunning = StartRoutine(ShieldRoutine());
    shakeOn = true;
    engine().events.Emit(EventName::BossTookDamage);
}

Routine BossAnimationScript::ShieldRoutine() {
    shieldsActive = true;
    if (shieldObject && !dead_) shieldObject->SetActive(true);
    if (shieldParticles) shieldParticles->Play(kShieldUp);
    co_await WaitSeconds{shieldDuration};
    if (shieldObject) shieldObject->SetActive(false);
    shieldsActive = false;
}

Routine BossAnimationScript::HitFlash() {
    for (;;) {
        if (shakeOn) {
            if (mat) {
                mat->EnableKeyword(kShakeKeyword);
                mat->EnableKeyword(kHitKeyword);
            }
            // A hit during this wait does not lengthen the flash: shakeOn is already true and is
            // cleared once at the end.
            co_await WaitSeconds{shakeDuration};
            if (mat) {
                mat->DisableKeyword(kShakeKeyword);
                mat->DisableKeyword(kHitKeyword);
            }
            shakeOn = false;
        }
        // Gives control back once per pass; without it the endless loop would never yield while no
        // hit is pending.
        co_await WaitFrame{};
    }
}

void BossAnimationScript::OnBossDied() {
    // A repeated BossDied would otherwise start a second fade and finish the level twice.
    if (dead_) return;
    dead_ = true;
    if (shieldObject) shieldObject->SetActive(false);
    if (detonate) {
        detonate->SetActive(true);
        if (Animator* explosion = detonate->GetComponent<Animator>()) explosion->Play(kDetonate);
    }
    if (mat) mat->EnableKeyword(kFadeKeyword);
    StartRoutine(Fade());
    if (ballManager) {
        // With no balls left to spawn, the track gets no new ones while the boss fades.
        ballManager->ballsToSpawn = 0;
    } else {
        engine().log.Write(LogSeverity::Warning, "BossAnimationScript",
                           "boss " + gameObject().Name() + ": no track to stop feeding");
    }
}

Routine BossAnimationScript::Fade() {
    // A local copy lets the tween's callback hold the material pointer itself and not go through
    // this component.
    Material* material = mat;
    engine().tweens.Number(
        0.0f, 1.0f, kFadeDuration,
        [material](float amount) {
            if (material) material->SetFloat(kFadeAmount, amount);
        },
        &gameObject());
    // The routine keeps its own countdown beside the tween, so the level also ends when there is
    // no material to fade.
    float fadeTimer = kFadeDuration;
    for (;;) {
        co_await WaitFrame{};
        fadeTimer -= engine().time.DeltaTime();
        // Written as a negated test so that a timer that is not a number ends the loop too, where
        // a plain <= 0 would go on forever.
        if (!(fadeTimer > 0.0f)) break;
    }
    engine().events.Emit(EventName::FinishedBossLevel);
    gameObject().SetActive(false);
}

}  // namespace vortex
