#include "enemies/BossHitWithPowerUp.h"

#include "cannon/CanBall.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vortex {

namespace {
constexpr std::string_view kBossTag = "Boss";
}  // namespace

void BossHitWithPowerUp::Start() {
    engine().events.Subscribe(EventName::LightiningHit, [this] { OnLightiningHit(); });
}

bool BossHitWithPowerUp::TakesHitFrom(const GameObject& ball) const {
    return std::find(hiterList.begin(), hiterList.end(), ball.Tag()) != hiterList.end();
}

void BossHitWithPowerUp::OnTriggerEnter(GameObject& other) {
    if (!TakesHitFrom(other)) return;
    CanBall* shot = other.GetComponent<CanBall>();
    // A ball still waiting on the cannon is the player's, not a hit.
    if (!shot || !shot->firedCanBall) return;
    shot->DespawnCanBall();
    engine().events.Emit(EventName::HitBoss);
}

void BossHitWithPowerUp::OnLightiningHit() {
    // Copied: each "HitBoss" may lead to emits whose handlers replace the list under this name.
    const std::vector<GameObject*> struck = engine().events.GetObjectList(EventName::LightiningHit);
    for (GameObject* object : struck) {
        if (object && object->CompareTag(kBossTag)) engine().events.Emit(EventName::HitBoss);
    }
}

}  // namespace vortex
