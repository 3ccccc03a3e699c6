/*
 * Switches the light off at the start, then loops without end through pause, flash and dark.
 */
#include "enemies/RandomLights.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace vortex {

void RandomLights::Start() {
    if (lightObject) lightObject->SetActive(false);
    StartRoutine(Blink());
}

Routine RandomLights::Blink() {
    for (;;) {
        co_await WaitSeconds{engine().random.RangeFloat(randomLightMinTimeWait, randomLightMaxTimeWait)};
        // Adds to the random pause: by default the light stays dark for 1.5 to 2.5 seconds.
        co_await WaitSeconds{waitTime};
        if (lightObject) lightObject->SetActive(true);
        co_await WaitSeconds{LightDuration};
        if (lightObject) lightObject->SetActive(false);
    }
}

}  // namespace vortex
