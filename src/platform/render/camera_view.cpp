#include "platform/render/camera_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"

namespace engine {

CameraView CameraView::of(const Camera& camera, const glm::mat4& placed, float aspect, float drawDistance) {
    // The world is left-handed with +z ahead; OpenGL's eye space looks down -z, so mirror z.
    glm::mat4 view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(placed);
    float nearClip = camera.nearClip();
    float farClip = std::max(camera.farClip(), nearClip * 1.01f);
    glm::mat4 projection = glm::perspective(glm::radians(camera.fieldOfView()), std::max(aspect, 1e-3f), nearClip, farClip);
    glm::mat4 viewProjection = projection * view;
    return {projection, viewProjection, glm::vec3(placed[3]), std::min(drawDistance, farClip), Frustum(viewProjection)};
}

}  // namespace engine
