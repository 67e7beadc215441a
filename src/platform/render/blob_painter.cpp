/*
 * Draws soft round shadows as small patches that follow the terrain. paint() drops the blobs out
 * of view, finds the terrain under each remaining one and has addBlob() append its triangles to
 * vertices_; drawPatches() then uploads the lot and draws it in a single call. Each vertex is a
 * world position with its darkness in w. The GL objects live as long as the painter, so it must be
 * built, used and destroyed with a GL context current.
 */
#include "platform/render/blob_painter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

#include "platform/engine/height_grid.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {

// Gives 9 * 9 = 81 points and 64 squares, so 384 vertices for each blob.
constexpr int kCells = 8;           // along each side of a patch
constexpr float kDarkest = 0.55f;   // of the light taken away in the middle
constexpr float kLift = 0.04f;      // above the ground, against fighting it for depth

// The terrain under a point of the world, with the point in the terrain's own space.
const SceneSnapshot::MeshItem* terrainUnder(const SceneSnapshot& scene, glm::vec3 point, glm::vec3& local) {
    for (const SceneSnapshot::MeshItem& item : scene.meshes) {
        const Mesh& mesh = *item.renderer->mesh();
        if (mesh.kind() != Mesh::Kind::Terrain) continue;
        // In the terrain's own space its footprint is a box centred on the origin, so a moved or
        // turned terrain needs no special case. Height is not tested, and the first terrain that
        // matches wins.
        local = glm::vec3(glm::inverse(item.world) * glm::vec4(point, 1));
        if (std::abs(local.x) <= mesh.size().x / 2 && std::abs(local.z) <= mesh.size().z / 2) return &item;
    }
    return nullptr;
}

}  // namespace

BlobPainter::BlobPainter() : program_("blob shadow", shaders::kBlobVertex, shaders::kBlobFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment, so vertexBuffer_ has to be bound
    // before this call.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glBindVertexArray(0);
}

BlobPainter::~BlobPainter() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void BlobPainter::addBlob(const SceneSnapshot::BlobItem& item, const SceneSnapshot::MeshItem& terrain) {
    const BlobShadow& blob = *item.blob;
    const HeightGrid& grid = *terrain.renderer->mesh()->heightGrid();
    const glm::mat4 toLocal = glm::inverse(terrain.world);
    // `along` is `across` turned a quarter in the horizontal plane, so the patch turns with the
    // item but never tilts.
    const glm::vec3 across(item.across.x, 0, item.across.y), along(-item.across.y, 0, item.across.x);
    std::array<glm::vec4, (kCells + 1) * (kCells + 1)> points;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            // Maps the grid to -1..1: index 0 gives -1, 4 gives 0 and 8 gives 1.
            const glm::vec2 at = glm::vec2(i, j) / static_cast<float>(kCells) * 2.0f - 1.0f;
            glm::vec3 world = item.centre + across * (at.x * blob.halfWidth()) + along * (at.y * blob.halfLength());
            const glm::vec3 local(toLocal * glm::vec4(world, 1));
            // Keeps the point's x and z in terrain space and replaces its height with the
            // ground's, which drapes the patch over slopes.
            world = glm::vec3(terrain.world * glm::vec4(local.x, grid.surfaceHeight(local.x, local.z), local.z, 1));
            // Full out to 0.45 of the radius and zero from 1 on. The corners lie at about 1.41, so
            // the square outline of the patch never shows.
            const float rim = 1 - glm::smoothstep(0.45f, 1.0f, glm::length(at));
            // Fades with height: a centre 2 above the ground with a fade height of 4 gives 0.5, so
            // the middle gets 0.55 * 0.5 = 0.275. A centre below the ground is held at 1.
            const float lift = std::clamp(1 - (item.centre.y - world.y) / blob.fadeHeight(), 0.0f, 1.0f);
            points[static_cast<std::size_t>(j * (kCells + 1) + i)] = glm::vec4(world + glm::vec3(0, kLift, 0), kDarkest * rim * lift);
        }
    auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * (kCells + 1) + i)]; };
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i)
            vertices_.insert(vertices_.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
}

void BlobPainter::paint(const SceneSnapshot& scene, const CameraView& view, RenderStats& stats) {
    vertices_.clear();
    for (const SceneSnapshot::BlobItem& blob : scene.blobs) {
        // The longer half is the culling sphere's radius. The distance test uses the centre alone.
        const float reach = std::max(blob.blob->halfWidth(), blob.blob->halfLength());
        if (glm::distance(blob.centre, view.position) > view.drawDistance || !view.frustum.intersectsSphere(blob.centre, reach))
            continue;
        glm::vec3 local;
        // A blob with no terrain under its centre casts no shadow.
        if (const SceneSnapshot::MeshItem* terrain = terrainUnder(scene, blob.centre, local)) addBlob(blob, *terrain);
    }
    if (!vertices_.empty()) drawPatches(view.viewProjection, stats);
}

void BlobPainter::warmUp() {
    // In clip space, over the viewport, with no darkness.
    vertices_ = {{-1, -1, 0, 0}, {3, -1, 0, 0}, {-1, 3, 0, 0}};
    RenderStats uncounted;
    drawPatches(glm::mat4(1), uncounted);
    vertices_.clear();
}

void BlobPainter::drawPatches(const glm::mat4& viewProjection, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shadows test against the scene's depth but do not write it, so overlapping patches cannot
    // hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program_.use();
    program_.set("uViewProjection", viewProjection);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(glm::vec4)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(vertices_.size() / 3);
    // Puts blending, depth writes and the depth test back for whatever draws next.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
