/*
 * Blends two poses, position linearly and rotation by slerp, without running past either end.
 */
#include "platform/physics/body_pose.h"

#include <algorithm>

namespace engine {

BodyPose BodyPose::lerp(const BodyPose& from, const BodyPose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Vec3::lerp(from.position, to.position, t), Quat::slerp(from.rotation, to.rotation, t)};
}

}  // namespace engine
