#pragma once
// The game's seeded random numbers. The mapping from the generator to a range is our own, so a seed gives
// the same numbers on every machine and standard library (replays and tests rely on it).
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : generator_(seed) {}

    void setSeed(std::uint32_t seed) { generator_.seed(seed); }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float range(float min, float max);

private:
    std::mt19937 generator_;
};

}  // namespace engine
