/*
 * Makes a re-pitched copy of a clip by stepping through its samples and blending neighbours.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace vortex {

AudioClip AudioClip::Resampled(float pitch) const {
    AudioClip out;
    out.sampleRate = sampleRate;
    // A non-finite pitch counts as 1; clamp alone would let NaN through.
    const float step = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.1f, 4.0f);
    out.barLength = static_cast<int>(static_cast<float>(barLength) / step);
    if (samples.empty()) return out;
    const auto count = static_cast<std::size_t>(std::llround(static_cast<double>(samples.size()) / step));
    out.samples.resize(count);
    const std::size_t last = samples.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        // At pitch 1.5, output 1 reads position 1.5, halfway between samples 1 and 2; both indexes
        // stop at the last sample.
        const auto i0 = std::min(static_cast<std::size_t>(at), last);
        const std::size_t i1 = std::min(i0 + 1, last);
        const double t = at - static_cast<double>(i0);
        const double v = samples[i0] + (samples[i1] - samples[i0]) * t;
        out.samples[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace vortex
