#include "gameplay/content/outro_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/quat.h"

namespace game {

namespace {

// Round the stage, the arch's posts, the flags and the cones, with a metre to spare.
constexpr float kSetReach = 9.5f;
constexpr float kCameraStrip = 3;  // half the width of the ground kept between the camera and the stage

}  // namespace

std::vector<OutroGround::Stretch> OutroGround::at(engine::Vec3 position, float yaw) {
    const engine::Quat turn = engine::Quat::angleAxis(yaw, engine::Vec3::up());
    auto place = [&](engine::Vec3 local) { return position + turn * local; };
    return {{place({0, 0, 1}), place({0, 0, 1}), kSetReach},
            {place({0, 0, 0}), place({0, 0, kCameraAt.z - 1}), kCameraStrip}};
}

bool OutroGround::touches(const std::vector<Stretch>& ground, float x, float z, float radius) {
    for (const Stretch& g : ground) {
        const float dx = g.to.x - g.from.x, dz = g.to.z - g.from.z, length = dx * dx + dz * dz;
        const float t = length > 0 ? std::clamp(((x - g.from.x) * dx + (z - g.from.z) * dz) / length, 0.0f, 1.0f) : 0;
        if (std::hypot(x - (g.from.x + t * dx), z - (g.from.z + t * dz)) < g.radius + radius) return true;
    }
    return false;
}

}  // namespace game
