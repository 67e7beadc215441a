#include "platform/device/random_source.h"

namespace engine {

int RandomSource::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws at or above the last whole multiple of the span are redrawn; a plain modulo would favour
    // the low end of ranges that do not divide 2^32.
    const std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t draw = generator_();
    while (draw >= limit) draw = generator_();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float RandomSource::range(float min, float max) {
    const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
