// Camera shakes by preset name: a hit on the player jolts the view, an explosion gives it a short
// rattle. The game asks for a shake; the front end adds Offset() to where it draws the playfield
// (the interface stays still). Shakes run on real time and never touch the game's random numbers,
// so a headless run gives the same trace with or without them.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string_view>

namespace vortex {

class CameraShake : public Component {
public:
    /// Strength and length of one named shake.
    struct Preset {
        std::string_view name;
        /// Largest displacement, world units (a ball is 1 across).
        float amplitude;
        /// Seconds of real time until it has died away.
        float duration;
        /// Oscillations per second.
        float frequency;
    };

    /// The presets the game uses: "PlayerHit" and "SmallExplosion".
    static const std::array<Preset, 2>& Presets();

    /// Starts the named shake now; an unknown name is logged and shakes nothing.
    void Shake(std::string_view presetName);
    /// Where the view stands off its rest position now, world units in x and z (y is 0).
    Vector3 Offset() const;
    /// Shakes started since the scene began (for tests and the trace of what the player saw).
    int ShakeCount() const { return shakeCount_; }
    /// True while a shake is still moving the view.
    bool IsShaking() const;

private:
    struct Running {
        const Preset* preset = nullptr;
        double startedAt = 0.0;  // real seconds
        float phase = 0.0f;      // so overlapping shakes do not move in step
    };
    // A handful at once is plenty: a newer shake takes the slot of the one closest to its end.
    std::array<Running, 4> running_{};
    int shakeCount_ = 0;
};

}  // namespace vortex
