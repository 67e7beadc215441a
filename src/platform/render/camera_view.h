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

    // `aspect` is the width over the height of what the camera draws into.
    static CameraView of(const Camera& camera, float aspect, float drawDistance);
};

}  // namespace engine
