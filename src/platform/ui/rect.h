#pragma once
// An axis-aligned rectangle: its corner (x, y), width and height. On screen the corner is the top left
// and y grows downwards, as pointer positions and the renderer count pixels.
#include "platform/ui/vec2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges on the low side belong to the rectangle, edges on the high side to its neighbour, so that two
    // widgets sharing an edge never both claim a point.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
