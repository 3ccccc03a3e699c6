// The run's one random generator. Seeded once per run so that the same seed, level and input give
// the same game; its own range mapping keeps results identical on every platform and library.
#pragma once

#include <cstdint>

namespace vortex {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    /// Whole number from [min, max); returns min when max <= min.
    int RangeInt(int min, int max);

    /// Real number from [min, max] (both ends included).
    float RangeFloat(float min, float max);

    /// Real number from [0, 1].
    float Value() { return RangeFloat(0.0f, 1.0f); }

    std::uint64_t NextU64();

private:
    std::uint64_t state_[4] = {};
};

}  // namespace vortex
