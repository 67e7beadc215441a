#pragma once
// A place and facing in level content. The position's height is above the ground beneath it, since the
// ground's own height comes from the world's height recipe; the Euler angles are degrees.
#include "platform/engine/vec3.h"

namespace game {

struct ContentPose {
    engine::Vec3 position;
    engine::Vec3 euler;
};

}  // namespace game
