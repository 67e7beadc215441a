#pragma once
// The ground an outro set takes up at a level's outro pose: the stage with its arch, flags and cones, and
// the strip its camera looks along at them. Props keep off it, or they would stand in the set or between
// its camera and the stage. Apart from the set's models, so that checking a level file needs no meshes.
#include <vector>

#include "platform/engine/vec3.h"

namespace game {

class OutroGround {
public:
    // Where the set's camera stands, on its axis behind the stage, looking along +z.
    static inline const engine::Vec3 kCameraAt{0, 3.4f, -11};

    // Everything within `radius` of the line from `from` to `to` (a circle when the two meet), on the map.
    struct Stretch {
        engine::Vec3 from, to;
        float radius;
    };

    // The ground of the set standing at `position` turned by `yaw` degrees.
    static std::vector<Stretch> at(engine::Vec3 position, float yaw);
    // Whether a prop's round footprint at (x, z) touches any of `ground`.
    static bool touches(const std::vector<Stretch>& ground, float x, float z, float radius);
};

}  // namespace game
