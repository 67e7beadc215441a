#include "platform/render/frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Each plane is the fourth row of the matrix plus or minus one of the others (clip space -w..w).
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

bool Frustum::intersectsBox(glm::vec3 min, glm::vec3 max) const {
    for (const glm::vec4& plane : planes_) {
        // The corner furthest along the plane's normal; if even it is outside, the whole box is.
        glm::vec3 far(plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z);
        if (glm::dot(glm::vec3(plane), far) + plane.w < 0) return false;
    }
    return true;
}

}  // namespace engine
