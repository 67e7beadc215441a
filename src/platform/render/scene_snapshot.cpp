/*
 * Walks the components of the active entities once, sorts each into the list for its kind and
 * works out where it stands at this moment of drawing. One DrawnPlacement serves the whole walk,
 * so a body and the camera following it are placed for the same instant. The cameras are put in
 * drawing order only after the walk. The lists hold plain pointers to the components, so a
 * snapshot is good only while those live.
 */
#include "platform/render/scene_snapshot.h"

#include <algorithm>

#include "platform/engine/drawn_placement.h"
#include "platform/engine/engine.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/tyre_marks.h"

namespace engine {

namespace {

glm::mat4 shiftMatrix(const DrawnPlacement::Shift& shift) {
    glm::mat4 m = glm::mat4_cast(toGlm(shift.turn));
    // Column 3 of a glm matrix is its translation: the shift turns about the world's origin first,
    // then moves.
    m[3] = glm::vec4(toGlm(shift.move), 1);
    return m;
}

SceneSnapshot::MeshItem placed(const MeshRenderer& renderer, const DrawnPlacement& drawn) {
    glm::mat4 world = worldMatrix(renderer.transform());
    // Multiplied from the left, the shift acts in world space, after the entity's own scale, turn
    // and place.
    if (const DrawnPlacement::Shift* shift = drawn.shiftOf(renderer.entity())) world = shiftMatrix(*shift) * world;
    glm::mat3 linear(world);
    // The columns' lengths are the scales along the three axes. The largest keeps the sphere
    // around an unevenly scaled shape: a box of 2, 2, 1 has half a diagonal of 1.5, and scales of
    // 1, 3, 1 make the radius 4.5.
    float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    float radius = 0.5f * glm::length(toGlm(renderer.mesh()->size())) * stretch;
    glm::vec3 centre(world * glm::vec4(toGlm(renderer.mesh()->center()), 1));
    return {&renderer, world, glm::transpose(glm::inverse(linear)), centre, radius};
}

SceneSnapshot::CameraItem placed(const Camera& camera, const DrawnPlacement& drawn) {
    glm::mat4 at = glm::mat4_cast(toGlm(drawn.rotation(camera.transform())));
    at[3] = glm::vec4(toGlm(drawn.position(camera.transform())), 1);
    return {&camera, at};
}

void gather(Component& component, const DrawnPlacement& drawn, SceneSnapshot& out) {
    if (auto* camera = dynamic_cast<Camera*>(&component)) {
        if (camera->enabled()) out.cameras.push_back(placed(*camera, drawn));
    } else if (auto* renderer = dynamic_cast<MeshRenderer*>(&component)) {
        if (renderer->enabled() && renderer->mesh()) out.meshes.push_back(placed(*renderer, drawn));
    } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(&component)) {
        out.emitters.push_back({emitter, toGlm(drawn.position(emitter->transform()))});
    } else if (auto* marks = dynamic_cast<TyreMarks*>(&component)) {
        if (!marks->points().empty()) out.tyreMarks.push_back(marks);
    } else if (auto* blob = dynamic_cast<BlobShadow*>(&component)) {
        // An x axis of (0.6, 0.8, 0) flattens to (0.6, 0) and becomes (1, 0). One pointing almost
        // straight up or down has no direction on the ground to normalize, so its blob is left
        // out.
        const Vec3 across = drawn.rotation(blob->transform()) * Vec3{1, 0, 0};
        const glm::vec2 flat(across.x, across.z);
        if (glm::length(flat) > 1e-3f)
            out.blobs.push_back({blob, toGlm(drawn.position(blob->transform())), glm::normalize(flat)});
    } else if (auto* light = dynamic_cast<Light*>(&component)) {
        // Strictly brighter, so among equally strong lights the first one met stays the sun.
        if (light->enabled() && light->kind() == LightKind::Directional &&
            (!out.sun || light->intensity() > out.sun->intensity()))
            out.sun = light;
    }
}

}  // namespace

SceneSnapshot SceneSnapshot::take(Engine& engine) {
    SceneSnapshot out;
    const DrawnPlacement drawn = DrawnPlacement::of(engine.services());
    for (Entity* entity : engine.allEntities(false))
        for (const auto& component : entity->components())
            if (!component->destroyed()) gather(*component, drawn, out);
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const CameraItem& a, const CameraItem& b) {
        bool aTexture = a.camera->renderTarget().has_value(), bTexture = b.camera->renderTarget().has_value();
        // Depth counts only within a group: a texture camera at depth 5 still goes before screen
        // cameras at -1 and 0.
        return aTexture != bTexture ? aTexture : a.camera->depth() < b.camera->depth();
    });
    out.settings = &engine.activeScene().settings<RenderSettings>();
    return out;
}

}  // namespace engine
