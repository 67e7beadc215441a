#pragma once
// The volume a camera sees, as six planes, for throwing away what lies wholly outside it before drawing.
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    bool intersectsSphere(glm::vec3 centre, float radius) const;
    // An axis-aligned box in world space.
    bool intersectsBox(glm::vec3 min, glm::vec3 max) const;

private:
    std::array<glm::vec4, 6> planes_;  // normal inwards (xyz) and offset (w)
};

}  // namespace engine
