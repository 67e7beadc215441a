#pragma once
// The engine's vectors, rotations and transforms as glm values, for the renderer's matrix work.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/color.h"
#include "platform/engine/quat.h"
#include "platform/engine/transform.h"
#include "platform/engine/vec3.h"

namespace engine {

inline glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::quat toGlm(Quat q) { return {q.w, q.x, q.y, q.z}; }
inline glm::vec4 toGlm(Color c) { return {c.r, c.g, c.b, c.a}; }

// Places a point the way Transform::transformPoint does: scale, then rotate, then move.
inline glm::mat4 worldMatrix(const Transform& transform) {
    glm::mat4 m = glm::mat4_cast(toGlm(transform.rotation()));
    m[3] = glm::vec4(toGlm(transform.position()), 1);
    Vec3 s = transform.lossyScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    return m;
}

}  // namespace engine
