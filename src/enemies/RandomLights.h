// A warning light that blinks at random: after a random pause it flashes for a moment, for ever.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class GameObject;

class RandomLights : public Component {
public:
    /// Seconds the light stays on.
    static constexpr float LightDuration = 0.3f;
    /// Seconds between the random pause and the flash.
    static constexpr float waitTime = 0.5f;

    /// Shortest and longest random pause, seconds (both included).
    float randomLightMinTimeWait = 1.0f;
    float randomLightMaxTimeWait = 2.0f;
    GameObject* lightObject = nullptr;

    /// Starts the blinking routine.
    void Start() override;

private:
    Routine Blink();
};

}  // namespace vortex
