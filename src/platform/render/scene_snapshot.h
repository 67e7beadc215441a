#pragma once
// What the loaded scenes hold for drawing this frame, gathered in one walk over the active entities:
// the enabled cameras in the order they draw, the meshes with their places in the world, the particle
// emitters, the sun, and the active scene's render settings.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleEmitter;
struct RenderSettings;

struct SceneSnapshot {
    struct MeshItem {
        const MeshRenderer* renderer;
        glm::mat4 world;
        glm::mat3 normalMatrix;
        glm::vec3 centre;
        float radius;  // of a sphere around the whole shape, in world units
    };

    // Cameras drawing into textures come first, so that the textures are fresh when the screen shows them;
    // within each group, rising depth, ties in scene order.
    std::vector<const Camera*> cameras;
    std::vector<MeshItem> meshes;
    std::vector<const ParticleEmitter*> emitters;
    const Light* sun = nullptr;  // the strongest enabled directional light
    RenderSettings* settings = nullptr;

    static SceneSnapshot take(Engine& engine);
};

}  // namespace engine
