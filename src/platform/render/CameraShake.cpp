/*
 * Sums up to four overlapping shakes into one view displacement. Shake only records a preset, a
 * start time and a phase in a slot; Offset and IsShaking work everything else out from the clock,
 * so no per-frame update is needed and ended shakes can stay in their slots.
 */
#include "platform/render/CameraShake.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <string>

namespace vortex {

const std::array<CameraShake::Preset, 2>& CameraShake::Presets() {
    // Slots keep pointers into this array, so it must outlive every shake; being static ensures
    // that.
    static const std::array<Preset, 2> kPresets{{
        {"PlayerHit", 0.32f, 0.45f, 19.0f},
        {"SmallExplosion", 0.16f, 0.3f, 27.0f},
    }};
    return kPresets;
}

void CameraShake::Shake(std::string_view presetName) {
    const Preset* preset = nullptr;
    for (const Preset& p : Presets()) {
        if (p.name == presetName) preset = &p;
    }
    if (!preset) {
        engine().log.Write(LogSeverity::Warning, "camera shake", "no preset named " + std::string(presetName));
        return;
    }
    const double now = engine().time.RealTime();
    Running* slot = &running_[0];
    double leastLeft = 1e9;
    for (Running& r : running_) {
        // An empty slot counts as -1 and an ended shake is zero or below, so a live shake is
        // displaced only when all four are live.
        const double left = r.preset ? r.startedAt + r.preset->duration - now : -1.0;
        if (left < leastLeft) {
            leastLeft = left;
            slot = &r;
        }
    }
    slot->preset = preset;
    slot->startedAt = now;
    slot->phase = static_cast<float>(shakeCount_) * 2.39996f;  // golden angle: successive shakes differ
    ++shakeCount_;
}

Vector3 CameraShake::Offset() const {
    const double now = engine().time.RealTime();
    Vector3 sum;
    for (const Running& r : running_) {
        if (!r.preset) continue;
        const float t = static_cast<float>(now - r.startedAt);
        if (t < 0.0f || t >= r.preset->duration) continue;
        // Dies away quadratically; two incommensurate sines per axis read as a random rattle.
        const float fade = 1.0f - t / r.preset->duration;
        // Halfway through PlayerHit fade is 0.5, leaving 0.32 * 0.25 = 0.08 units. The weights 0.7
        // and 0.3 add up to 1, keeping each axis within this amplitude.
        const float a = r.preset->amplitude * fade * fade;
        const float w = 6.2831853f * r.preset->frequency * t + r.phase;
        sum.x += a * (0.7f * std::sin(w) + 0.3f * std::sin(2.3f * w + 1.1f));
        sum.z += a * (0.7f * std::cos(1.3f * w + 0.4f) + 0.3f * std::sin(3.1f * w));
    }
    return sum;
}

bool CameraShake::IsShaking() const {
    const double now = engine().time.RealTime();
    for (const Running& r : running_) {
        if (r.preset && now - r.startedAt < r.preset->duration) return true;
    }
    return false;
}

}  // namespace vortex
