/*
 * Draws the depth map of the sun for one camera and provides the matrix and texture for reading
 * it. `draw` picks a focus ahead of the camera, fits the sun's view around it, gathers the casters
 * and draws them instanced, one call per mesh. `shadowMatrix`, `reaches` and `bind` refer to the
 * last map drawn, so they are of use only after a `draw` that returned true. casters_ and models_
 * run in parallel, and entry i of one belongs to entry i of the other.
 */
#include "platform/render/shadow_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera_view.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {

// The location of iModel in kDepthVertex; its four columns take this one and the next three.
constexpr GLuint kModelAttribute = 3;
// How far towards the sun a caster may stand and still shade the area: the tallest trees and hills.
constexpr float kDepthReach = 150;

// A renderer without materials, or whose material has no main colour, counts as solid. An alpha of
// 0.99 is already see-through and casts no shadow.
bool opaque(const MeshRenderer& renderer) {
    if (renderer.materials().empty()) return true;
    const Material& material = renderer.material();
    return !material.hasColor(Material::kMainColor) || material.getColor(Material::kMainColor).a >= 1;
}

}  // namespace

// Only names are made here; the texture gets its storage in `resize`, which the first `draw` calls
// because size_ starts at 0.
ShadowPass::ShadowPass(MeshCache& meshes) : meshes_(meshes), depth_("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment) {
    glGenTextures(1, &depthTexture_);
    glGenFramebuffers(1, &framebuffer_);
    glGenBuffers(1, &instanceBuffer_);
}

void ShadowPass::resize(int size) {
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparing sampler blends four comparisons: soft edges for one read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map a read gives the border's depth of 1, the farthest, so the comparison passes
    // and the place counts as sunlit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    // A read now yields a comparison, as sampler2DShadow needs: 1 where the point is no farther
    // from the sun than the stored depth, 0 where something lies nearer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // There is no colour attachment, and GL 3.3 would call the framebuffer incomplete if it were
    // told to draw to or read from one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

ShadowPass::~ShadowPass() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depthTexture_);
}

glm::mat4 ShadowPass::lightViewProjection(glm::vec3 toLight, glm::vec3 focus, float range) const {
    // lookAt fails when up is parallel to the view, so a sun within about 8 degrees of the
    // vertical takes the x axis instead.
    const glm::vec3 up = std::fabs(toLight.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // Seen from the origin, the turn depends on the sun alone, so the texel grid stays put in the
    // world while the camera moves.
    const glm::mat4 turn = glm::lookAt(glm::vec3(0), -toLight, up);
    glm::vec3 at(turn * glm::vec4(focus, 1));
    // With a range of 50 and 1000 texels, a texel is 0.1 units and a focus at 12.37 snaps to 12.3.
    const float texel = 2 * range / static_cast<float>(size_);
    at.x = std::floor(at.x / texel) * texel;
    at.y = std::floor(at.y / texel) * texel;
    // The view looks down -z, so the focus lies at depth -at.z, and the box reaches kDepthReach to
    // either side of it.
    return glm::ortho(at.x - range, at.x + range, at.y - range, at.y + range, -at.z - kDepthReach, -at.z + kDepthReach) * turn;
}

void ShadowPass::gather(const SceneSnapshot& scene, glm::vec3 focus, float range) {
    casters_.clear();
    for (const SceneSnapshot::MeshItem& item : scene.meshes) {
        const MeshRenderer& renderer = *item.renderer;
        if (!renderer.castShadows() || renderer.mesh()->kind() == Mesh::Kind::Terrain || !opaque(renderer)) continue;
        // The corners of the square map lie 1.41 times the range from its middle, which 1.5 takes
        // in; the radius keeps a large shape whose centre is outside but whose edge is not.
        if (glm::distance(item.centre, focus) > range * 1.5f + item.radius) continue;
        casters_.push_back({&meshes_.mesh(renderer.mesh()), item.world});
    }
    // Sorting by address brings equal meshes together for instancing; the order itself means
    // nothing. The matrices are copied afterwards so that they follow it.
    std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    models_.clear();
    for (const Caster& caster : casters_) models_.push_back(caster.model);
}

bool ShadowPass::draw(const SceneSnapshot& scene, const CameraView& view, glm::vec3 forward, float range, int size,
                      RenderStats& stats) {
    // A false return leaves the previous map and matrix in place, so the caller must not read them
    // as this frame's.
    if (!scene.sun || range <= 0 || size <= 0) return false;
    const glm::vec3 toLight = glm::normalize(-toGlm(scene.sun->transform().forward()));
    const glm::vec3 flat = glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f ? glm::normalize(glm::vec3(forward.x, 0, forward.z))
                                                                                 : glm::vec3(0);
    // With a range of 50 the focus is 30 units ahead, which spends most of the map on what is in
    // view. Looking straight down, it stays at the camera.
    const glm::vec3 focus = view.position + flat * (range * 0.6f);
    // Read before `resize`, which binds this pass's own framebuffer.
    GLint framebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (size != size_) resize(size);
    const glm::mat4 light = lightViewProjection(toLight, focus, range);
    // Scaled first, then moved: clip coordinates of -1 to 1 become texture coordinates and depth
    // of 0 to 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    shadowMatrix_ = bias * light;
    gather(scene, focus, range);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size, size);
    // glClear obeys the depth mask, so with writing left off the old map would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces, pushed back a little: no face shades itself, whichever way it winds.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    depth_.set("uLightViewProjection", light);
    drawCasters(stats);
    // The depth test, depth function, depth mask and culling stay as set above, so a later pass
    // has to set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void ShadowPass::drawCasters(RenderStats& stats) {
    if (models_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models_.size() * sizeof(glm::mat4)), models_.data(), GL_STREAM_DRAW);
    for (std::size_t start = 0; start < casters_.size();) {
        const GpuMesh* mesh = casters_[start].mesh;
        std::size_t end = start + 1;
        while (end < casters_.size() && casters_[end].mesh == mesh) ++end;
        mesh->bind();
        // The world pass's other per-instance values would be read past their buffer's end.
        for (GLuint attribute = 7; attribute <= 11; ++attribute) glDisableVertexAttribArray(attribute);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
        // buffer is bound again once the mesh is.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(kModelAttribute + c);
            // Each run starts at its own byte offset: for caster 3 and column 2 that is 3 * 64 + 2
            // * 16 = 224.
            glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>(start * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
            glVertexAttribDivisor(kModelAttribute + c, 1);
        }
        const auto count = static_cast<GLsizei>(end - start);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indexCount()), GL_UNSIGNED_INT, nullptr, count);
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += static_cast<long long>(mesh->indexCount() / 3) * count;
        start = end;
    }
}

// The bits of `corner` pick the sides: 5 is max.x, min.y, max.z. The rectangle around the eight
// projected corners is tested, so a box that just misses the map may still count as reaching it,
// but one over it is not missed. The projection is orthographic, so no division by w is needed.
bool ShadowPass::reaches(glm::vec3 min, glm::vec3 max) const {
    glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
        const glm::vec2 onMap(shadowMatrix_ * glm::vec4(at, 1));
        low = glm::min(low, onMap);
        high = glm::max(high, onMap);
    }
    return low.x < 1 && low.y < 1 && high.x > 0 && high.y > 0;
}

void ShadowPass::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    // Unit 0 is made active again so that later texture binds do not replace the map on its unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
