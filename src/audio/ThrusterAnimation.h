// The cannon's thruster flash: each shot lights the thruster flames for a moment. Shots fired while
// the flames burn are absorbed by the flash already showing.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class GameObject;
class Material;

class ThrusterAnimation : public Component {
public:
    /// Seconds of scaled time one flash lasts; set per scene.
    float cannonAnimationDuration = 0.3f;
    /// The thruster flames, shown only during a flash; set per scene.
    GameObject* thrusters = nullptr;
    /// The flames' own material instance (switch "SHAKEUV_ON" flickers them); from their renderer.
    Material* mat = nullptr;
    /// A flash has been asked for and not yet shown.
    bool shootOn = false;

    /// Hides the flames and starts the routine that shows each requested flash.
    void Start() override;

    /// Asks for one flash (the cannon fired, or balls came out of a portal).
    void ActivateAnimation() { shootOn = true; }

    /// Flashes shown so far (for tests).
    int FlashCount() const { return flashCount_; }

private:
    Routine WatchForShots();
    void ShowFlames(bool on);

    int flashCount_ = 0;
};

}  // namespace vortex
