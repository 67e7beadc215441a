#pragma once
// The surface patterns of the ground, made from noise while the renderer starts: grass blades; clods and
// gravel (dirt, mud, the track); cracked, layered stone (rock, the road); ripples and drifts (sand, snow).
// Each pattern is one grey channel (128 leaves a colour as it is) of one tiling texture, so a terrain
// pixel pays one texture read for all of them. The noise is worked out on other threads, so that it does
// not hold up the first frame, and goes to the GPU when the ground is first drawn.
#include <cstdint>
#include <future>
#include <vector>

namespace engine {

enum class GroundPattern { Grass, Soil, Stone, Grain };

class GroundTextures {
public:
    static constexpr int kSize = 256;      // texels along each side
    static constexpr float kPeriod = 6.0f;  // metres the textures repeat over

    GroundTextures();
    ~GroundTextures();
    GroundTextures(const GroundTextures&) = delete;
    GroundTextures& operator=(const GroundTextures&) = delete;

    // Waits for the patterns if they are still being made (only a ground drawn at once after start does).
    void bind(int unit) const;

    // One pattern's texels, row by row, for checking what was made.
    static std::vector<std::uint8_t> pattern(GroundPattern pattern);

private:
    void upload() const;

    mutable std::vector<std::future<std::vector<std::uint8_t>>> patterns_;  // until uploaded
    unsigned id_ = 0;
};

}  // namespace engine
