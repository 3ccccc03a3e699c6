#include "powerups/SpawnBombEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {

constexpr std::string_view kEffectPool = "SFX";

}  // namespace

void SpawnBombEffect::Start() {
    engine().events.Subscribe(EventName::BombHitTrack, [this] { OnBombHitTrack(); });
}

void SpawnBombEffect::OnBombHitTrack() {
    Engine& e = engine();
    // The chain may already have taken the struck ball back to its pool during this emit; its
    // place is still where it was hit.
    const GameObject* struck = e.events.GetObject(EventName::BombHitTrack);
    ObjectPool* pool = e.pools.Find(kEffectPool);
    if (!struck || !bombEffectTemplate || !pool) {
        e.log.Write(LogSeverity::Warning, "bomb effect", "no struck ball, effect or pool \"SFX\"; no explosion shown");
        return;
    }
    pool->Spawn(*bombEffectTemplate, struck->transform().Position(), Quaternion::Identity());
}

}  // namespace vortex
