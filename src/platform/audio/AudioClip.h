// A sound or a piece of music as the mixer takes it: mono 16-bit samples at a sample rate, made by
// the game's synthesiser at start-up. Music clips may name their bar length, so that a playlist
// change asked for "not at once" can wait for the end of a bar instead of the end of the clip.
#pragma once

#include <cstdint>
#include <vector>

namespace vortex {

struct AudioClip {
    static constexpr int kDefaultSampleRate = 44100;

    /// Samples per second.
    int sampleRate = kDefaultSampleRate;
    /// Mono samples, full scale at +-32767.
    std::vector<std::int16_t> samples;
    /// Length of one bar in samples (music only); 0 means the clip has no bars.
    int barLength = 0;

    /// Length in seconds.
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }

    /// The clip played faster (pitch above 1: higher and shorter) or slower (below 1: lower and
    /// longer), as a tape would; pitch is clamped to [0.1, 4]. Linear interpolation.
    AudioClip Resampled(float pitch) const;
};

}  // namespace vortex
