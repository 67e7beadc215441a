#include "platform/render/scene_snapshot.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"

namespace engine {

namespace {

SceneSnapshot::MeshItem placed(const MeshRenderer& renderer) {
    glm::mat4 world = worldMatrix(renderer.transform());
    glm::mat3 linear(world);
    float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    float radius = 0.5f * glm::length(toGlm(renderer.mesh()->size())) * stretch;
    glm::vec3 centre(world * glm::vec4(toGlm(renderer.mesh()->center()), 1));
    return {&renderer, world, glm::transpose(glm::inverse(linear)), centre, radius};
}

void gather(Component& component, SceneSnapshot& out) {
    if (auto* camera = dynamic_cast<Camera*>(&component)) {
        if (camera->enabled()) out.cameras.push_back(camera);
    } else if (auto* renderer = dynamic_cast<MeshRenderer*>(&component)) {
        if (renderer->enabled() && renderer->mesh()) out.meshes.push_back(placed(*renderer));
    } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(&component)) {
        out.emitters.push_back(emitter);
    } else if (auto* light = dynamic_cast<Light*>(&component)) {
        if (light->enabled() && light->kind() == LightKind::Directional &&
            (!out.sun || light->intensity() > out.sun->intensity()))
            out.sun = light;
    }
}

}  // namespace

SceneSnapshot SceneSnapshot::take(Engine& engine) {
    SceneSnapshot out;
    for (Entity* entity : engine.allEntities(false))
        for (const auto& component : entity->components())
            if (!component->destroyed()) gather(*component, out);
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const Camera* a, const Camera* b) {
        bool aTexture = a->renderTarget().has_value(), bTexture = b->renderTarget().has_value();
        return aTexture != bTexture ? aTexture : a->depth() < b->depth();
    });
    out.settings = &engine.activeScene().settings<RenderSettings>();
    return out;
}

}  // namespace engine
