#include "platform/render/world_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_sources.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// Drawn where a renderer has no material, so the gap shows instead of hiding.
constexpr Color kMissingMaterial{1, 0, 1, 1};

constexpr GLuint kModelAttribute = 3, kNormalAttribute = 7, kColorAttribute = 10, kEmissionAttribute = 11;

int fogModeOf(const RenderSettings& settings) {
    if (!settings.fog) return 0;
    switch (settings.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

float distanceToBox(glm::vec3 point, glm::vec3 min, glm::vec3 max) {
    return glm::length(glm::max(glm::max(min - point, point - max), glm::vec3(0)));
}

// The world box around a box of the mesh's own space placed by `world`.
std::pair<glm::vec3, glm::vec3> worldBox(const glm::mat4& world, Vec3 min, Vec3 max) {
    glm::vec3 centre = glm::vec3(world * glm::vec4((toGlm(min) + toGlm(max)) * 0.5f, 1));
    glm::vec3 half = (toGlm(max) - toGlm(min)) * 0.5f;
    glm::mat3 linear(world);
    glm::vec3 extent = glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    return {centre - extent, centre + extent};
}

}  // namespace

WorldPass::WorldPass(MeshCache& meshes, TextureLookup textures, const Texture& white)
    : meshes_(meshes), textures_(std::move(textures)), white_(white), program_("mesh", shaders::kMeshVertex, shaders::kMeshFragment) {
    glGenBuffers(1, &instanceBuffer_);
    program_.use();
    program_.set("uTexture", 0);
}

WorldPass::~WorldPass() { glDeleteBuffers(1, &instanceBuffer_); }

void WorldPass::draw(const SceneSnapshot& scene, const CameraView& view, const RenderQuality& quality,
                     const Texture* drawingInto, RenderStats& stats) {
    collect(scene, view, drawingInto, stats);
    setUp(scene, view);
    for (const SceneSnapshot::MeshItem* terrain : terrains_) drawTerrain(*terrain, view, quality, drawingInto, stats);

    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.texture < b.texture;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    upload_.clear();
    for (const Item& item : opaque_) upload_.push_back(item.instance);
    for (const Item& item : transparent_) upload_.push_back(item.instance);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);

    drawBatches(opaque_, 0, false, stats);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        drawBatches(transparent_, opaque_.size(), true, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void WorldPass::setUp(const SceneSnapshot& scene, const CameraView& view) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind outwards in the left-handed world; the view's mirror turns that clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    program_.set("uCamera", view.position);
    const RenderSettings& settings = *scene.settings;
    program_.set("uAmbient", glm::vec3(toGlm(settings.ambientLight)));
    glm::vec3 toLight(0, 1, 0), lightColor(0);
    if (scene.sun) {
        toLight = -toGlm(scene.sun->transform().forward());
        lightColor = glm::vec3(toGlm(scene.sun->color())) * scene.sun->intensity();
    }
    program_.set("uToLight", glm::normalize(toLight));
    program_.set("uLightColor", lightColor);
    program_.set("uFogMode", fogModeOf(settings));
    program_.set("uFogColor", glm::vec3(toGlm(settings.fogColor)));
    program_.set("uFogParams", glm::vec3(settings.fogDensity, settings.fogStart, settings.fogEnd));
}

void WorldPass::collect(const SceneSnapshot& scene, const CameraView& view, const Texture* drawingInto, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    terrains_.clear();
    for (const SceneSnapshot::MeshItem& mesh : scene.meshes) {
        float distance = std::max(glm::distance(view.position, mesh.centre) - mesh.radius, 0.0f);
        if (distance > view.drawDistance || !view.frustum.intersectsSphere(mesh.centre, mesh.radius)) {
            ++stats.meshesCulled;
            continue;
        }
        if (mesh.renderer->mesh()->kind() == Mesh::Kind::Terrain) {
            terrains_.push_back(&mesh);
            continue;
        }
        Item item = itemFor(mesh, drawingInto, distance);
        (item.instance.color[3] < 1 ? transparent_ : opaque_).push_back(item);
    }
}

WorldPass::Item WorldPass::itemFor(const SceneSnapshot::MeshItem& mesh, const Texture* drawingInto, float distance) {
    const MeshRenderer& renderer = *mesh.renderer;
    Item item{nullptr, &white_, {}, distance};
    if (renderer.mesh()->kind() != Mesh::Kind::Terrain) item.mesh = &meshes_.mesh(renderer.mesh());
    Color color = kMissingMaterial, emission = Color::black();
    if (renderer.materials().empty()) {
        if (warned_.insert(&renderer).second)
            renderer.entity().engine().log().warning("MeshRenderer on '" + renderer.entity().name() +
                                                     "' has no material; it is drawn magenta");
    } else {
        const Material& material = renderer.material();
        color = material.hasColor(Material::kMainColor) ? material.getColor(Material::kMainColor) : Color::white();
        if (material.hasColor(Material::kEmissionColor)) emission = material.getColor(Material::kEmissionColor);
        item.texture = textureFor(renderer, drawingInto);
    }
    Instance& instance = item.instance;
    std::memcpy(instance.model, glm::value_ptr(mesh.world), sizeof instance.model);
    std::memcpy(instance.normalMatrix, glm::value_ptr(mesh.normalMatrix), sizeof instance.normalMatrix);
    std::memcpy(instance.color, &color, sizeof instance.color);
    std::memcpy(instance.emission, &emission, sizeof instance.emission);
    return item;
}

const Texture* WorldPass::textureFor(const MeshRenderer& renderer, const Texture* drawingInto) {
    const std::optional<std::string>& name = renderer.material().texture();
    if (!name) return &white_;
    const Texture* texture = textures_(*name);
    if (!texture) {
        if (missingTextures_.insert(*name).second)
            renderer.entity().engine().log().info("texture '" + *name + "' of material '" + renderer.material().name() +
                                                  "' is not loaded; its surfaces show the plain colour");
        return &white_;
    }
    return texture == drawingInto ? &white_ : texture;
}

void WorldPass::useTexture(const Texture& texture) const {
    texture.bind(0);
    program_.set("uFlipV", texture.topRowFirst() ? 1.0f : 0.0f);
}

void WorldPass::drawBatches(const std::vector<Item>& items, std::size_t firstInstance, bool oneByOne, RenderStats& stats) {
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        while (!oneByOne && end < items.size() && items[end].mesh == items[start].mesh && items[end].texture == items[start].texture)
            ++end;
        const Item& first = items[start];
        first.mesh->bind();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const std::size_t base = (firstInstance + start) * sizeof(Instance);
        auto point = [&](GLuint attribute, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
            glVertexAttribDivisor(attribute, 1);
        };
        for (GLuint c = 0; c < 4; ++c) point(kModelAttribute + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
        for (GLuint c = 0; c < 3; ++c) point(kNormalAttribute + c, 3, offsetof(Instance, normalMatrix) + c * 3 * sizeof(float));
        point(kColorAttribute, 4, offsetof(Instance, color));
        point(kEmissionAttribute, 3, offsetof(Instance, emission));
        useTexture(*first.texture);
        auto count = static_cast<GLsizei>(end - start);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.mesh->indexCount()), GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(first.mesh->indexCount() / 3) * count;
        start = end;
    }
}

void WorldPass::drawTerrain(const SceneSnapshot::MeshItem& terrain, const CameraView& view, const RenderQuality& quality,
                            const Texture* drawingInto, RenderStats& stats) {
    const GpuTerrain& gpu = meshes_.terrain(terrain.renderer->mesh());
    Item item = itemFor(terrain, drawingInto, 0);
    // Terrain is drawn one chunk at a time, so its per-instance values are constant attributes.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, item.instance.model + 4 * c);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalAttribute + c, item.instance.normalMatrix + 3 * c);
    glVertexAttrib4fv(kColorAttribute, item.instance.color);
    glVertexAttrib3fv(kEmissionAttribute, item.instance.emission);
    useTexture(*item.texture);
    gpu.buffers().bind();

    glm::mat3 linear(terrain.world);
    float stretch = std::max(glm::length(linear[0]), glm::length(linear[2]));
    for (const TerrainChunks::Chunk& chunk : gpu.chunks()) {
        auto [min, max] = worldBox(terrain.world, chunk.boundsMin, chunk.boundsMax);
        float distance = distanceToBox(view.position, min, max);
        if (distance > view.drawDistance || !view.frustum.intersectsBox(min, max)) {
            ++stats.terrainChunksCulled;
            continue;
        }
        int level = TerrainChunks::levelFor(distance, gpu.chunkSize() * stretch, quality.terrainDetail);
        const TerrainChunks::IndexRange& range = chunk.levels[static_cast<std::size_t>(level)];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        ++stats.terrainChunksDrawn;
        stats.triangles += range.count / 3;
    }
}

}  // namespace engine
