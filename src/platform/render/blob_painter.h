#pragma once
// Lays the blob shadows on the terrain: for each, a small grid over its patch that follows the ground's
// heights, darkest in the middle and fading at its rim and as the entity rises, blended over what is
// drawn. Only the pixels under a patch pay for it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/shader_program.h"

namespace engine {

struct CameraView;

class BlobPainter {
public:
    BlobPainter();
    ~BlobPainter();
    BlobPainter(const BlobPainter&) = delete;
    BlobPainter& operator=(const BlobPainter&) = delete;

    // Blobs over no terrain are left out.
    void paint(const SceneSnapshot& scene, const CameraView& view, RenderStats& stats);

    // Draws one invisible patch over the bound viewport the way paint() draws them, so that the software
    // renderer has its code for them ready before the first world with a blob shadow.
    void warmUp();

private:
    void drawPatches(const glm::mat4& viewProjection, RenderStats& stats);
    void addBlob(const SceneSnapshot::BlobItem& blob, const SceneSnapshot::MeshItem& terrain);

    ShaderProgram program_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<glm::vec4> vertices_;  // position and darkness, three to a triangle
};

}  // namespace engine
