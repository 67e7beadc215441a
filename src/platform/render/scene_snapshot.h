#pragma once
// What the loaded scenes hold for drawing this frame, gathered in one walk over the active entities:
// the enabled cameras in the order they draw, the meshes, the particle emitters, the tyre marks, the blob
// shadows, the sun, and the active scene's render settings. Cameras, meshes and emitters come with their
// places as drawn (see DrawnPlacement): a body that physics moves, and what rides on it, between its last two steps.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleEmitter;
class TyreMarks;
struct RenderSettings;

struct SceneSnapshot {
    struct CameraItem {
        const Camera* camera;
        glm::mat4 placed;  // rotation and position only
    };
    struct MeshItem {
        const MeshRenderer* renderer;
        glm::mat4 world;
        glm::mat3 normalMatrix;
        glm::vec3 centre;
        float radius;  // of a sphere around the whole shape, in world units
    };
    struct BlobItem {
        const BlobShadow* blob;
        glm::vec3 centre;
        glm::vec2 across;  // the entity's x axis on the ground, unit length
    };
    struct EmitterItem {
        const ParticleEmitter* emitter;
        glm::vec3 origin;
    };

    // Cameras drawing into textures come first, so that the textures are fresh when the screen shows them;
    // within each group, rising depth, ties in scene order.
    std::vector<CameraItem> cameras;
    std::vector<MeshItem> meshes;
    std::vector<EmitterItem> emitters;
    std::vector<const TyreMarks*> tyreMarks;
    std::vector<BlobItem> blobs;
    const Light* sun = nullptr;  // the strongest enabled directional light
    RenderSettings* settings = nullptr;

    static SceneSnapshot take(Engine& engine);
};

}  // namespace engine
