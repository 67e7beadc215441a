#pragma once
// The sun's shadow around the camera: the depth of every shadow-casting solid shape within `range` of the
// ground the camera looks at, drawn from the sun into one square map, which the world's fragment programs
// then compare against. The area follows the camera in whole texels, so shadow edges do not crawl.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/shader_program.h"

namespace engine {

class GpuMesh;
class MeshCache;
struct CameraView;

class ShadowPass {
public:
    explicit ShadowPass(MeshCache& meshes);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Draws the map, `size` texels square, for a camera looking along `forward`; leaves the framebuffer and
    // viewport as it found them. False (and nothing drawn) without a sun, or for a range or size of 0.
    bool draw(const SceneSnapshot& scene, const CameraView& view, glm::vec3 forward, float range, int size, RenderStats& stats);
    // From world space to the map's texture coordinates and depth.
    const glm::mat4& shadowMatrix() const { return shadowMatrix_; }
    // Whether any of the world box from `min` to `max` lies over the map. What lies outside it is in the
    // sun for certain, and can be drawn without reading the map.
    bool reaches(glm::vec3 min, glm::vec3 max) const;
    void bind(int unit) const;

private:
    struct Caster {
        const GpuMesh* mesh;
        glm::mat4 model;
    };

    void resize(int size);
    glm::mat4 lightViewProjection(glm::vec3 toLight, glm::vec3 focus, float range) const;
    void gather(const SceneSnapshot& scene, glm::vec3 focus, float range);
    void drawCasters(RenderStats& stats);

    MeshCache& meshes_;
    ShaderProgram depth_;
    unsigned framebuffer_ = 0, depthTexture_ = 0, instanceBuffer_ = 0;
    int size_ = 0;
    glm::mat4 shadowMatrix_{1};
    std::vector<Caster> casters_;
    std::vector<glm::mat4> models_;
};

}  // namespace engine
