#pragma once
// What the ground is made of at one grid point of a terrain: a share (0..255, the shares summing to 255)
// of each ground layer. The terrain's material (see GroundPalette) says how each layer looks, so the same
// terrain can be dressed for another season by switching its material alone.
#include <array>
#include <cstdint>

namespace engine {

enum class GroundLayer { Grass, Dirt, Mud, Rock, Sand, Snow, Road, Track };
inline constexpr int kGroundLayers = 8;

struct GroundMix {
    std::array<std::uint8_t, kGroundLayers> shares{};

    static GroundMix only(GroundLayer layer) {
        GroundMix mix;
        mix.shares[static_cast<std::size_t>(layer)] = 255;
        return mix;
    }
};

}  // namespace engine
