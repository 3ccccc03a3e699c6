/*
 * Counts a boss's damaging hits down and turns each into a shorter filling, the last one also into
 * the death event.
 */
#include "enemies/BossHealthBar.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

namespace vortex {

void BossHealthBar::Start() {
    maxHealth = static_cast<float>(bossHealth);
    engine().events.Subscribe(EventName::BossTookDamage, [this] { OnBossTookDamage(); });
}

void BossHealthBar::OnBossTookDamage() {
    if (bossHealth <= 0) return;
    bossHealth -= 1;
    if (bossHealth == 0) {
        engine().events.Emit(EventName::BossDied);
        if (barObject) engine().tweens.Scale(barObject->gameObject(), 0.0f, kBarVanishSeconds);
    }
    if (bar) {
        // Full health 5 after a second hit gives 3 / 5 = 0.6 of the x scale; the fatal hit gives
        // 0.
        const float share = maxHealth > 0.0f ? static_cast<float>(bossHealth) / maxHealth : 0.0f;
        engine().tweens.ScaleX(bar->gameObject(), share, kBarTweenSeconds);
    }
}

}  // namespace vortex
