#pragma once
// Draws the meshes of a scene through one camera: terrain chunk by chunk at the detail their distance
// calls for, every other shape in instanced batches (one draw per mesh and texture), and see-through
// materials afterwards, back to front. What lies outside the view or beyond the draw distance is skipped.
// Everything fades into the horizon's haze before the draw distance, so nothing pops in at its edge; the
// sun's shadow map, when there is one, darkens what it hides.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/ground_textures.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_stats.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/shader_program.h"
#include "platform/render/terrain_chunks.h"

namespace engine {

class GpuMesh;
class MeshCache;
class MeshRenderer;
class ShadowPass;
class Texture;

class WorldPass {
public:
    using TextureLookup = std::function<const Texture*(std::string_view name)>;

    // `white` stands for "no texture".
    WorldPass(MeshCache& meshes, TextureLookup textures, const Texture& white);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    struct Lighting {
        glm::vec3 haze{0.7f, 0.8f, 0.9f};  // the colour the world fades into at the draw distance
        const ShadowPass* shadow = nullptr;  // the sun's shadow map drawn for this camera, if any
    };

    // Picks and sorts what the camera sees. `drawingInto` is the texture the camera draws into, if any: a
    // surface showing it is drawn plain, since a texture cannot be read while it is being drawn.
    void prepare(const SceneSnapshot& scene, const CameraView& view, const RenderQuality& quality, const Texture* drawingInto,
                 const Lighting& lighting, RenderStats& stats);
    // Builds the programs that read the sun's shadow map, or frees them; without them no camera may be
    // drawn with a shadow map in its Lighting.
    void keepShadowPrograms(bool wanted);
    // Terrain and solid shapes, writing depth.
    void drawOpaque(RenderStats& stats);
    // See-through shapes, blended over what is drawn, without writing depth.
    void drawTransparent(RenderStats& stats);

    // The software renderer builds machine code for a program under a drawing state the first time they
    // meet, several milliseconds each. Each step draws one pixel of the bound framebuffer with one of the
    // unshadowed programs under the state the pass draws it with, so that frames with time to spare can
    // take these costs ahead of the first frame that shows a world. The depth buffer is left written.
    static constexpr int kWarmUpSteps = 5;
    void warmUp(int step);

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
        bool shaded;  // within the sun's shadow map
    };

    struct ShadowedPrograms {
        ShadowedPrograms();
        ShaderProgram plain, textured, terrain;
    };

    static void setUpGround(const ShaderProgram& program);
    void setUp(const SceneSnapshot& scene) const;
    static Instance identityInstance();
    static void opaqueState();
    static void transparentState();
    const ShaderProgram& program(bool textured, bool shaded) const;
    bool shaded(glm::vec3 min, glm::vec3 max) const;
    Item itemFor(const SceneSnapshot::MeshItem& mesh, float distance);
    const Texture* textureFor(const MeshRenderer& renderer);
    void upload();
    void drawBatches(const std::vector<Item>& items, std::size_t firstInstance, bool oneByOne, RenderStats& stats);
    void pointInstances(std::size_t firstInstance) const;
    void drawTerrain(const SceneSnapshot::MeshItem& terrain, RenderStats& stats);
    void use(const Texture& texture, bool shaded) const;
    // Takes the ground program for a terrain with ground mixes under a ground material; false otherwise.
    bool useGround(const MeshRenderer& renderer, bool shaded) const;

    MeshCache& meshes_;
    TextureLookup textures_;
    const Texture& white_;
    ShaderProgram plain_, textured_, terrain_;
    std::unique_ptr<ShadowedPrograms> shadowed_;
    GroundTextures ground_;
    unsigned instanceBuffer_ = 0;

    // This camera's view, from prepare() to the draws.
    std::optional<CameraView> view_;
    RenderQuality quality_;
    Lighting lighting_;
    const Texture* drawingInto_ = nullptr;
    std::vector<Item> opaque_, transparent_;
    std::vector<const SceneSnapshot::MeshItem*> terrains_;
    std::vector<Instance> upload_;
    struct VisibleChunk {
        bool shaded;
        float distance;
        TerrainChunks::IndexRange range;
    };
    std::vector<VisibleChunk> visibleChunks_;

    // Reported once each, so a problem seen every frame says so once in the log.
    std::set<const MeshRenderer*> warned_;
    std::set<std::string, std::less<>> missingTextures_;
};

}  // namespace engine
