#pragma once
// Everything one camera's draw needs to know about where it looks: its matrices, its place, how far it
// draws, and what it can see.
#include <glm/glm.hpp>

#include "platform/render/frustum.h"

namespace engine {

class Camera;

struct CameraView {
    glm::mat4 projection;
    glm::mat4 viewProjection;
    glm::vec3 position;
    float drawDistance;  // nothing further than this is drawn
    Frustum frustum;

    // `placed` is where the camera is drawn from (rotation and position); `aspect` is the width over the
    // height of what it draws into.
    static CameraView of(const Camera& camera, const glm::mat4& placed, float aspect, float drawDistance);
};

}  // namespace engine
