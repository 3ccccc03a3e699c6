#include "audio/ThrusterAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace vortex {

namespace {
constexpr std::string_view kFlickerSwitch = "SHAKEUV_ON";
}

void ThrusterAnimation::Start() {
    if (!thrusters) {
        engine().log.Write(LogSeverity::Warning, "ThrusterAnimation",
                           gameObject().Name() + ": no thruster flames to show");
        return;
    }
    if (!mat) {
        if (const Renderer* renderer = thrusters->GetComponent<Renderer>()) mat = renderer->material;
    }
    ShowFlames(false);
    // A game routine: the flames stand still while the game is paused.
    StartRoutine(WatchForShots());
}

Routine ThrusterAnimation::WatchForShots() {
    for (;;) {
        if (shootOn) {
            ++flashCount_;
            ShowFlames(true);
            co_await WaitSeconds{cannonAnimationDuration};
            ShowFlames(false);
            // Cleared only now, so requests made while the flames burned add no second flash.
            shootOn = false;
        }
        co_await WaitFrame{};
    }
}

void ThrusterAnimation::ShowFlames(bool on) {
    if (mat) {
        if (on) {
            mat->EnableKeyword(kFlickerSwitch);
        } else {
            mat->DisableKeyword(kFlickerSwitch);
        }
    }
    if (thrusters) thrusters->SetActive(on);
}

}  // namespace vortex
