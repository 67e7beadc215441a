#pragma once
// Draws the meshes of a scene through one camera: terrain chunk by chunk at the detail their distance
// calls for, every other shape in instanced batches (one draw per mesh and texture), and see-through
// materials last, back to front. What lies outside the view or beyond the draw distance is skipped.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/shader_program.h"

namespace engine {

class GpuMesh;
class MeshCache;
class MeshRenderer;
class Texture;
struct CameraView;
struct RenderQuality;

class WorldPass {
public:
    using TextureLookup = std::function<const Texture*(std::string_view name)>;

    // `white` is drawn where a material has no texture.
    WorldPass(MeshCache& meshes, TextureLookup textures, const Texture& white);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // `drawingInto` is the texture the camera draws into, if any: a surface showing it is drawn plain,
    // since a texture cannot be read while it is being drawn.
    void draw(const SceneSnapshot& scene, const CameraView& view, const RenderQuality& quality, const Texture* drawingInto,
              RenderStats& stats);

private:
    struct Instance {
        float model[16];
        float normalMatrix[9];
        float color[4];
        float emission[3];
    };
    struct Item {
        const GpuMesh* mesh;
        const Texture* texture;
        Instance instance;
        float distance;
    };

    void setUp(const SceneSnapshot& scene, const CameraView& view) const;
    void collect(const SceneSnapshot& scene, const CameraView& view, const Texture* drawingInto, RenderStats& stats);
    Item itemFor(const SceneSnapshot::MeshItem& mesh, const Texture* drawingInto, float distance);
    const Texture* textureFor(const MeshRenderer& renderer, const Texture* drawingInto);
    void drawBatches(const std::vector<Item>& items, std::size_t firstInstance, bool oneByOne, RenderStats& stats);
    void drawTerrain(const SceneSnapshot::MeshItem& terrain, const CameraView& view, const RenderQuality& quality,
                     const Texture* drawingInto, RenderStats& stats);
    void useTexture(const Texture& texture) const;

    MeshCache& meshes_;
    TextureLookup textures_;
    const Texture& white_;
    ShaderProgram program_;
    unsigned instanceBuffer_ = 0;
    std::vector<Item> opaque_, transparent_;
    std::vector<const SceneSnapshot::MeshItem*> terrains_;
    std::vector<Instance> upload_;
    // Reported once each, so a problem seen every frame says so once in the log.
    std::set<const MeshRenderer*> warned_;
    std::set<std::string, std::less<>> missingTextures_;
};

}  // namespace engine
