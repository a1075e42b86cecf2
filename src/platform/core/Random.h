#pragma once
// The one seeded random generator of the game. Its own distributions (not the
// standard library's) keep runs identical across compilers for the same seed.
#include <cstdint>

namespace pulp {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();

private:
    std::uint64_t Next();
    std::uint64_t seed_ = 1;
    std::uint64_t state_[2]{};
};

}  // namespace pulp
