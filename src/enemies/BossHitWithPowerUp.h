// The part of a boss that takes hits: a regular, bomb or paint ball that touches one of the boss's
// colliders is used up and counts as one hit, and every boss collider a lightning ray crosses
// counts as one more. What a hit does (damage or a bounce off the shield) is decided elsewhere.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vortex {

class BossHitWithPowerUp : public Component {
public:
    /// Tags of the fired balls that hurt the boss.
    std::vector<std::string> hiterList{"Bomb", "Paint", "Djule"};

    /// Subscribes to "LightiningHit".
    void Start() override;
    /// A fired ball whose tag is in hiterList goes back to the pool "Djule"; "HitBoss" follows.
    void OnTriggerEnter(GameObject& other) override;
    /// True when the ball's tag is in hiterList.
    bool TakesHitFrom(const GameObject& ball) const;

    /// One "HitBoss" per struck object tagged "Boss", in the ray's order.
    void OnLightiningHit();
};

}  // namespace vortex
