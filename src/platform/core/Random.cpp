/*
 * Expands one seed into four state words, then maps raw 64-bit draws onto ranges. The results
 * depend on how many draws came before, so adding or removing a call shifts all later ones.
 */
#include "platform/core/Random.h"

namespace vortex {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // Each call advances seed, so the four words come from different inputs. The mixing is
    // one-to-one, so they cannot all be zero, a state the generator would never leave.
    for (std::uint64_t& s : state_) s = SplitMix64(seed);
}

// xoshiro256**: small, fast and well distributed.
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::RangeInt(int min, int max) {
    // An empty range uses no draw.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling removes the modulo bias.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    // For [-3, 7) the span is 10; a draw ending in 7 gives -3 + 7 = 4.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::RangeFloat(float min, float max) {
    // 24 random bits over 2^24 - 1 gives every float step of [0, 1] including both ends.
    const float unit = static_cast<float>(NextU64() >> 40) / 16777215.0f;
    return min + (max - min) * unit;
}

}  // namespace vortex
