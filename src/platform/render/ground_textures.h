#pragma once
// The surface textures of the ground layers, made from noise when the renderer starts: grass blades,
// dirt and gravel, wet mud, cracked rock, rippled sand, soft snow, asphalt grain and the packed earth of a
// track. Each layer is one grey channel (128 leaves its colour as it is) of one of two tiling textures,
// so a terrain fragment pays two texture reads for all eight layers.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/ground_mix.h"

namespace engine {

class GroundTextures {
public:
    static constexpr int kSize = 256;      // texels along each side
    static constexpr float kPeriod = 6.0f;  // metres the textures repeat over

    GroundTextures();
    ~GroundTextures();
    GroundTextures(const GroundTextures&) = delete;
    GroundTextures& operator=(const GroundTextures&) = delete;

    // Layers 0 to 3 on `firstUnit`, 4 to 7 on the next unit.
    void bind(int firstUnit) const;

    // One layer's texels, row by row, for checking what was made.
    static std::vector<std::uint8_t> layer(GroundLayer layer);

private:
    std::array<unsigned, 2> ids_{};
};

}  // namespace engine
