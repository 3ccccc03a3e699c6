#include "enemies/EnemyProjectile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <string_view>

namespace vortex {

namespace {
constexpr std::string_view kShotPool = "Djule";
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kNonBreakableTag = "NonBreakableProjectile";
constexpr std::string_view kCannonBallName = "CanBall";
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void EnemyProjectile::Update() {
    if (!firedCanBall) return;
    const Vector3 p = transform().Position() + targetCanBall * (speedCanBall * engine().time.DeltaTime());
    transform().SetPosition(p);
    vektorPozicije = p;
    positionX = p.x;
    positionZ = p.z;
    StopCanBallOutOfView();
    // Always in the playfield plane, even when the aim had a vertical part.
    Vector3 flat = transform().Position();
    flat.y = 0.0f;
    transform().SetPosition(flat);
}

bool EnemyProjectile::BreaksOn(const GameObject& ball) const {
    return ball.Name().find(kCannonBallName) != std::string::npos && !gameObject().CompareTag(kNonBreakableTag);
}

void EnemyProjectile::OnTriggerEnter(GameObject& other) {
    EventBus& events = engine().events;
    // Shot down: only a cannon ball in flight counts (the balls waiting on the cannon carry the
    // same name), and the two use each other up.
    if (BreaksOn(other)) {
        CanBall* ball = other.GetComponent<CanBall>();
        if (ball != nullptr && ball->firedCanBall) {
            events.Emit(EventName::IceBreak);
            ball->firedCanBall = false;
            if (ObjectPool* sfx = engine().pools.Find(kEffectPool); sfx != nullptr && iceShatterParticle != nullptr) {
                sfx->Spawn(*iceShatterParticle, {vektorPozicije.x, 0.0f, vektorPozicije.z}, Quaternion::Identity());
            }
            engine().pools.Despawn(kShotPool, other);
            DespawnCanBall();
        }
    }
    if (other.CompareTag(kPlayerTag)) {
        DespawnCanBall();
        events.Emit(EventName::FreezePlayer);
    }
}

}  // namespace vortex
