#include "platform/core/Random.h"

namespace pulp {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
}

// xorshift128+: small, fast and good enough for game rolls.
std::uint64_t Random::Next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // 24 bits over the closed interval, so both bounds can come up.
    const float t = static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

}  // namespace pulp
