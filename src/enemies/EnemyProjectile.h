// An enemy's freezing projectile. It flies straight in the playfield plane in the direction it was
// fired with, freezes the cannon when it reaches it, and - unless it is a non-breakable kind - is
// shattered by a cannon ball in flight, which is used up with it. It leaves through the same view
// edge test and pool as the cannon's own balls.
#pragma once

#include "cannon/CanBall.h"
#include "platform/math/Vector3.h"

namespace vortex {

class Prefab;

class EnemyProjectile : public CanBall {
public:
    /// Shatter effect spawned in the pool "SFX" when the projectile is shot down.
    const Prefab* iceShatterParticle = nullptr;
    /// Position after the last movement step.
    Vector3 vektorPozicije;

    /// One flight step while fired (targetCanBall is the unit flight direction).
    void Update() override;
    /// Shot down by a cannon ball in flight, or freezing the cannon.
    void OnTriggerEnter(GameObject& other) override;
    /// True when a cannon ball like this one shatters the projectile (breakable kinds only).
    bool BreaksOn(const GameObject& ball) const;
};

}  // namespace vortex
