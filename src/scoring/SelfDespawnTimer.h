// The clock shared by pooled effects that put themselves away: counted from the moment the object
// is switched on, it hands the object back to its pool once the lifetime has passed. Each effect
// names its pool and lifetime; the plain ones count game time, so a pause holds them too.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class SelfDespawnTimer : public Component {
public:
    /// Seconds counted since the object was switched on.
    float timer = 0.0f;

    void OnEnable() override { timer = 0.0f; }
    /// Counts scaled (game) time.
    void Update() override;

protected:
    /// pool: the pool the object came from; lifetime: seconds, strictly exceeded before it goes.
    SelfDespawnTimer(std::string_view pool, float lifetime) : pool_(pool), lifetime_(lifetime) {}

    /// Adds seconds to the timer and despawns the object once it is past its lifetime.
    void Advance(float seconds);

private:
    std::string_view pool_;
    float lifetime_;
};

}  // namespace vortex
