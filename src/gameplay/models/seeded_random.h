#pragma once
// A small random sequence from a seed (SplitMix64): the same seed gives the same numbers on every machine,
// which the standard library's distributions do not promise.
#include <cstdint>
#include <string_view>

namespace game {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    // A seed from a name (FNV-1a), the same everywhere, unlike std::hash.
    static std::uint64_t seedOf(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From `low` up to `high`.
    float uniform(float low = 0, float high = 1) {
        return low + (high - low) * static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    }
    // 0 to count - 1.
    int below(int count) { return count > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(count)) : 0; }
    bool chance(float p) { return uniform() < p; }

private:
    std::uint64_t state_;
};

}  // namespace game
