#pragma once
// Where a body stands in the world at the end of a physics step, and the pose between two such.
#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

struct BodyPose {
    Vec3 position;
    Quat rotation;

    bool operator==(const BodyPose&) const = default;
    // `t` 0 gives `from`, 1 gives `to`; it is held to that range.
    static BodyPose lerp(const BodyPose& from, const BodyPose& to, float t);
};

}  // namespace engine
