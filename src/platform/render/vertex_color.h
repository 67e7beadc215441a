#pragma once
// A terrain's colour at one grid point as its vertex carries it: four bytes where a Color takes sixteen,
// which counts on grids of a hundred thousand points and more.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/color.h"

namespace engine {

struct VertexColor {
    std::array<std::uint8_t, 4> rgba{255, 255, 255, 255};

    // Each channel clamped to 0..1 and rounded to the nearest of 256 steps.
    static VertexColor of(Color color) {
        auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
        return {{byte(color.r), byte(color.g), byte(color.b), byte(color.a)}};
    }
    Color color() const { return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f}; }
    bool operator==(const VertexColor&) const = default;
};

}  // namespace engine
