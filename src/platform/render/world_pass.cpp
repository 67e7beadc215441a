/*
 * Draws the scene's meshes and terrains with OpenGL. Each frame, prepare culls and sorts them into
 * opaque, transparent and terrain lists, sets the shared uniforms and uploads one instance buffer;
 * drawOpaque and then drawTransparent work from what it left behind. The buffer holds the opaque
 * instances first and the transparent ones after them, in list order, so an item's place in its
 * list is also its place in the buffer. Meshes are drawn instanced in batches, terrains chunk by
 * chunk with a level of detail for each chunk. A second set of programs that read the shadow map
 * exists only while it is wanted, and serves what the map reaches.
 */
#include "platform/render/world_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/ground_palette.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_sources.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// Drawn where a renderer has no material, so the gap shows instead of hiding.
constexpr Color kMissingMaterial{1, 0, 1, 1};

// A matrix attribute takes one location per column: the model matrix fills 3 to 6 and the normal
// matrix 7 to 9, which is why colour starts at 10. The shaders have to use the same numbers.
constexpr GLuint kModelAttribute = 3, kNormalAttribute = 7, kColorAttribute = 10, kEmissionAttribute = 11;
// Each kind of texture has its own unit, so binding a surface's picture does not push out the
// shadow map that setUp bound for the whole frame.
constexpr int kTextureUnit = 0, kGroundUnit = 1, kShadowUnit = 2;
// The world fades into the haze from this share of the draw distance on.
constexpr float kHazeStart = 0.6f;

// Returned by value: the pointer a caller takes with c_str() lasts only to the end of the full
// expression, here the construction of the program.
std::string fragment(const char* source) { return std::string(shaders::kWorldLighting) + source; }
// The terrain fogs per vertex: its vertex stage takes the shared code without the parts that read the shadow map.
std::string vertex(const char* source) { return "#define VERTEX_STAGE\n" + fragment(source); }

// The numbers are what uFogMode receives, so they have to agree with the shader; 0 stands for no
// fog.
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
    // On each axis at most one of the two differences is positive, and neither is when the point
    // lies between the faces. A point 3 beyond the box in x and 4 beyond it in y is 5 away; a
    // point inside is 0 away.
    return glm::length(glm::max(glm::max(min - point, point - max), glm::vec3(0)));
}

// The world box around a box of the mesh's own space placed by `world`.
std::pair<glm::vec3, glm::vec3> worldBox(const glm::mat4& world, Vec3 min, Vec3 max) {
    glm::vec3 centre = glm::vec3(world * glm::vec4((toGlm(min) + toGlm(max)) * 0.5f, 1));
    glm::vec3 half = (toGlm(max) - toGlm(min)) * 0.5f;
    glm::mat3 linear(world);
    // Taking the columns' absolute values makes the box enclose the turned one: half sizes of 1 in
    // x and z, turned 45 degrees about y, become about 1.41 on both axes.
    glm::vec3 extent = glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    return {centre - extent, centre + extent};
}

}  // namespace

// Needs a current OpenGL context, as it builds programs and a buffer. The white texture is held by
// reference and recognised by its address later on, where it stands for "no texture".
WorldPass::WorldPass(MeshCache& meshes, TextureLookup textures, const Texture& white)
    : meshes_(meshes),
      textures_(std::move(textures)),
      white_(white),
      plain_("mesh", shaders::kMeshVertex, fragment(shaders::kMeshFragment).c_str()),
      textured_("textured mesh", shaders::kMeshVertex, fragment(shaders::kMeshFragment).c_str(), "#define TEXTURED\n"),
      terrain_("terrain", vertex(shaders::kTerrainVertex).c_str(), fragment(shaders::kTerrainFragment).c_str()) {
    glGenBuffers(1, &instanceBuffer_);
    textured_.use();
    textured_.set("uTexture", kTextureUnit);
    setUpGround(terrain_);
}

// Built from the same sources as the programs without shadows; only the SHADOWED define differs.
WorldPass::ShadowedPrograms::ShadowedPrograms()
    : plain("shadowed mesh", shaders::kMeshVertex, fragment(shaders::kMeshFragment).c_str(), "#define SHADOWED\n"),
      textured("shadowed textured mesh", shaders::kMeshVertex, fragment(shaders::kMeshFragment).c_str(),
               "#define TEXTURED\n#define SHADOWED\n"),
      terrain("shadowed terrain", vertex(shaders::kTerrainVertex).c_str(), fragment(shaders::kTerrainFragment).c_str(),
              "#define SHADOWED\n") {
    textured.use();
    textured.set("uTexture", kTextureUnit);
    for (const ShaderProgram* program : {&plain, &textured, &terrain}) {
        // A uniform is stored in its program, so the unit is set once here and no frame has to
        // repeat it.
        program->use();
        program->set("uShadowMap", kShadowUnit);
    }
    setUpGround(terrain);
}

void WorldPass::setUpGround(const ShaderProgram& program) {
    program.use();
    program.set("uPatterns", kGroundUnit);
    program.set("uPatternScale", 1.0f / GroundTextures::kPeriod);
}

WorldPass::~WorldPass() { glDeleteBuffers(1, &instanceBuffer_); }

// The driver keeps megabytes for each linked program, so the shadowed ones live only while a quality level
// with shadows is chosen.
void WorldPass::keepShadowPrograms(bool wanted) {
    // Call this before prepare: setUp fills the uniforms only of programs that exist by then, and
    // anything found shaded is drawn with these without a further check. They are therefore needed
    // whenever the lighting brings a shadow pass.
    if (wanted && !shadowed_) shadowed_ = std::make_unique<ShadowedPrograms>();
    if (!wanted) shadowed_.reset();
}

// Everything the draw calls need is gathered here, so it has to run before them each frame. The
// texture being drawn into is remembered so that no surface samples it.
void WorldPass::prepare(const SceneSnapshot& scene, const CameraView& view, const RenderQuality& quality,
                        const Texture* drawingInto, const Lighting& lighting, RenderStats& stats) {
    view_ = view;
    lighting_ = lighting;
    quality_ = quality;
    drawingInto_ = drawingInto;
    opaque_.clear();
    transparent_.clear();
    terrains_.clear();
    for (const SceneSnapshot::MeshItem& mesh : scene.meshes) {
        // Distance to the near side of the bounding sphere: a centre 50 away with radius 8 counts
        // as 42, and a camera inside the sphere as 0.
        float distance = std::max(glm::distance(view.position, mesh.centre) - mesh.radius, 0.0f);
        if (distance > view.drawDistance || !view.frustum.intersectsSphere(mesh.centre, mesh.radius)) {
            ++stats.meshesCulled;
            continue;
        }
        if (mesh.renderer->mesh()->kind() == Mesh::Kind::Terrain) {
            // The list points into the snapshot, which must stay alive and unchanged until
            // drawOpaque is done. Terrains take no place in the instance buffer and are drawn as
            // opaque whatever their colour's alpha.
            terrains_.push_back(&mesh);
            continue;
        }
        Item item = itemFor(mesh, distance);
        // The cube around the sphere is tested, so a mesh that only partly reaches into the shadow
        // map is drawn with the shadowed program as a whole.
        item.shaded = shaded(mesh.centre - mesh.radius, mesh.centre + mesh.radius);
        (item.instance.color[3] < 1 ? transparent_ : opaque_).push_back(item);
    }
    // One batch per shape, texture and program.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // The order of the addresses means nothing in itself; it only brings equal items side by
        // side, since drawBatches joins neighbours alone.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.texture != b.texture ? a.texture < b.texture : a.shaded < b.shaded;
    });
    // Far to near, because blending needs what lies behind a surface to be in the frame already.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    setUp(scene);
    // Has to follow the sorting, since the draws find instances by their position in the sorted
    // lists.
    upload();
}

void WorldPass::setUp(const SceneSnapshot& scene) const {
    const RenderSettings& settings = *scene.settings;
    // Without a sun the light is black, but the direction still has to have a length for the
    // normalize below.
    glm::vec3 toLight(0, 1, 0), lightColor(0);
    if (scene.sun) {
        toLight = -toGlm(scene.sun->transform().forward());
        lightColor = glm::vec3(toGlm(scene.sun->color())) * scene.sun->intensity();
    }
    // Fog that would end beyond the draw distance ends at it.
    const float far = view_->drawDistance;
    // With a draw distance of 500, fog set from 400 to 1000 runs from 300 to 500. The start is
    // held to 0.6 of the end even when the fog ends nearer: an end of 200 allows a start of 120 at
    // most.
    const float fogEnd = std::min(settings.fogEnd, far), fogStart = std::min(settings.fogStart, fogEnd * kHazeStart);
    const glm::mat4 shadow = lighting_.shadow ? lighting_.shadow->shadowMatrix() : glm::mat4(1);
    std::vector<const ShaderProgram*> programs{&plain_, &textured_, &terrain_};
    if (shadowed_) programs.insert(programs.end(), {&shadowed_->plain, &shadowed_->textured, &shadowed_->terrain});
    // Uniforms are not shared between programs, so each one gets the full set, whether or not this
    // frame draws with it.
    for (const ShaderProgram* program : programs) {
        program->use();
        program->set("uViewProjection", view_->viewProjection);
        program->set("uShadowMatrix", shadow);
        program->set("uCamera", view_->position);
        program->set("uAmbient", glm::vec3(toGlm(settings.ambientLight)));
        program->set("uToLight", glm::normalize(toLight));
        program->set("uLightColor", lightColor);
        program->set("uFogMode", fogModeOf(settings));
        program->set("uFogColor", glm::vec3(toGlm(settings.fogColor)));
        program->set("uFogParams", glm::vec3(settings.fogDensity, fogStart, fogEnd));
        program->set("uHaze", glm::vec2(far * kHazeStart, far));
        program->set("uHazeColor", lighting_.haze);
    }
    if (lighting_.shadow) lighting_.shadow->bind(kShadowUnit);
}

void WorldPass::upload() {
    upload_.clear();
    // Opaque before transparent: drawTransparent counts on its first instance lying right after
    // the last opaque one.
    for (const Item& item : opaque_) upload_.push_back(item.instance);
    for (const Item& item : transparent_) upload_.push_back(item.instance);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replacing the whole store, rather than writing into it, lets the driver hand out new memory
    // while earlier draws still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
}

void WorldPass::opaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind outwards in the left-handed world; the view's mirror turns that clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
}

void WorldPass::transparentState() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Depth is tested but not written: opaque surfaces still hide what is behind them, while one
    // transparent surface cannot cut out another drawn after it. The depth function, winding and
    // blend function are taken as they stand.
    glDepthMask(GL_FALSE);
}

void WorldPass::drawOpaque(RenderStats& stats) {
    opaqueState();
    // Props before the terrain they stand on, so that the depth test spares the ground hidden behind them.
    drawBatches(opaque_, 0, false, stats);
    for (const SceneSnapshot::MeshItem* terrain : terrains_) drawTerrain(*terrain, stats);
}

void WorldPass::drawTransparent(RenderStats& stats) {
    if (transparent_.empty()) return;
    transparentState();
    // The offset skips the opaque instances: with 40 of them, the first transparent item is
    // instance 40.
    drawBatches(transparent_, opaque_.size(), true, stats);
    // Depth writes have to come back on, because clearing the depth buffer also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Drivers often finish compiling a program only at its first draw with a given state, so each step
// draws one triangle with one such pairing. It overwrites the instance buffer and leaves an
// identity view matrix in the program it used, so prepare must run before the next real draw.
void WorldPass::warmUp(int step) {
    // One triangle over the viewport, wound as the world's front faces are, in clip space.
    const std::vector<MeshVertex> corners{{{-1, -1, 0}, {0, 1, 0}, {0, 0}}, {{-1, 3, 0}, {0, 1, 0}, {0, 2}}, {{3, -1, 0}, {0, 1, 0}, {2, 0}}};
    const std::vector<std::uint32_t> triangle{0, 1, 2};
    const GpuMesh shape(corners, triangle);
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    const Texture picture(1, 1, TextureFormat::Rgba, pixel);
    const glm::mat4 clipSpace(1);
    shape.bind();
    if (step == kWarmUpSteps - 1) {
        // The terrain, one chunk at a time: its per-instance values are constant attributes.
        const Instance instance = identityInstance();
        for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, instance.model + 4 * c);
        for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalAttribute + c, instance.normalMatrix + 3 * c);
        glVertexAttrib4fv(kColorAttribute, instance.color);
        glVertexAttrib3fv(kEmissionAttribute, instance.emission);
        opaqueState();
        terrain_.use();
        terrain_.set("uViewProjection", clipSpace);
        ground_.bind(kGroundUnit);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // Step 0 is plain and opaque, 1 textured and opaque, 2 plain and transparent, 3 textured and
    // transparent; the terrain step has returned above.
    const bool textured = step & 1, transparent = step & 2;
    upload_.assign(1, identityInstance());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), upload_.data(), GL_STREAM_DRAW);
    pointInstances(0);
    transparent ? transparentState() : opaqueState();
    use(textured ? picture : white_, false);
    program(textured, false).set("uViewProjection", clipSpace);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

WorldPass::Instance WorldPass::identityInstance() {
    // The empty braces zero every field, which leaves the emission black; the colour is filled
    // with ones below, so it is opaque white.
    Instance instance{};
    const glm::mat4 model(1);
    const glm::mat3 normal(1);
    std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
    std::memcpy(instance.normalMatrix, glm::value_ptr(normal), sizeof instance.normalMatrix);
    std::fill(std::begin(instance.color), std::end(instance.color), 1.0f);
    return instance;
}

WorldPass::Item WorldPass::itemFor(const SceneSnapshot::MeshItem& mesh, float distance) {
    const MeshRenderer& renderer = *mesh.renderer;
    Item item{nullptr, &white_, {}, distance, false};
    // A terrain keeps a null mesh here, since drawTerrain binds the terrain's own buffers and uses
    // only the item's texture and instance values.
    if (renderer.mesh()->kind() != Mesh::Kind::Terrain) item.mesh = &meshes_.mesh(renderer.mesh());
    Color color = kMissingMaterial, emission = Color::black();
    if (renderer.materials().empty()) {
        // insert reports true only the first time, so a renderer is warned about once and not
        // every frame.
        if (warned_.insert(&renderer).second)
            renderer.entity().engine().log().warning("MeshRenderer on '" + renderer.entity().name() +
                                                     "' has no material; it is drawn magenta");
    } else {
        const Material& material = renderer.material();
        color = material.hasColor(Material::kMainColor) ? material.getColor(Material::kMainColor) : Color::white();
        if (material.hasColor(Material::kEmissionColor)) emission = material.getColor(Material::kEmissionColor);
        item.texture = textureFor(renderer);
    }
    Instance& instance = item.instance;
    // glm keeps a matrix as consecutive columns, the layout that the per-column attributes read.
    std::memcpy(instance.model, glm::value_ptr(mesh.world), sizeof instance.model);
    std::memcpy(instance.normalMatrix, glm::value_ptr(mesh.normalMatrix), sizeof instance.normalMatrix);
    // Copies raw bytes, so a Color has to stay four floats in the order r, g, b, a.
    std::memcpy(instance.color, &color, sizeof instance.color);
    std::memcpy(instance.emission, &emission, sizeof instance.emission);
    return item;
}

// Never returns null: a material without a texture, a name that is not loaded and the texture
// being drawn into all give the white one.
const Texture* WorldPass::textureFor(const MeshRenderer& renderer) {
    const std::optional<std::string>& name = renderer.material().texture();
    if (!name) return &white_;
    const Texture* texture = textures_(*name);
    if (!texture) {
        if (missingTextures_.insert(*name).second)
            renderer.entity().engine().log().info("texture '" + *name + "' of material '" + renderer.material().name() +
                                                  "' is not loaded; its surfaces show the plain colour");
        return &white_;
    }
    // OpenGL leaves the result undefined when a texture is sampled while it is being rendered
    // into.
    return texture == drawingInto_ ? &white_ : texture;
}

// False for everything when there is no shadow pass, which keeps the draws away from the shadowed
// programs.
bool WorldPass::shaded(glm::vec3 min, glm::vec3 max) const { return lighting_.shadow && lighting_.shadow->reaches(min, max); }

// Reading the shadow map is much of a pixel's cost on the software renderer; what lies beyond the map is
// drawn by the programs without it, to the same colour.
const ShaderProgram& WorldPass::program(bool textured, bool shaded) const {
    if (shaded) return textured ? shadowed_->textured : shadowed_->plain;
    return textured ? textured_ : plain_;
}

void WorldPass::use(const Texture& texture, bool shaded) const {
    // Compared by address, so plain surfaces go to the program without a texture lookup and
    // nothing is bound for them.
    if (&texture == &white_) {
        program(false, shaded).use();
        return;
    }
    const ShaderProgram& textured = program(true, shaded);
    textured.use();
    texture.bind(kTextureUnit);
    // The flag stays in the program from the draw before, so it is set for every texture, also
    // when it is 0.
    textured.set("uFlipV", texture.topRowFirst() ? 1.0f : 0.0f);
}

// Returns false before touching any state when the mesh has no ground mixes, there is no material
// or the material is not a ground one; the caller then has to choose a program itself.
bool WorldPass::useGround(const MeshRenderer& renderer, bool shaded) const {
    if (renderer.mesh()->groundMixes().empty() || renderer.materials().empty() || !GroundPalette::isGround(renderer.material()))
        return false;
    const ShaderProgram& ground = shaded ? shadowed_->terrain : terrain_;
    ground.use();
    // The colours belong to this terrain's material, so they are sent again each time the program
    // is chosen for a terrain.
    for (int layer = 0; layer < kGroundLayers; ++layer) {
        const Color color = renderer.material().getColor(GroundPalette::property(static_cast<GroundLayer>(layer)));
        ground.set(("uLayers[" + std::to_string(layer) + "]").c_str(), glm::vec3(toGlm(color)));
    }
    ground_.bind(kGroundUnit);
    return true;
}

// The mesh must be bound first, as these pointers are recorded in the bound vertex array. The
// first instance is reached through a byte offset because OpenGL 3.3 has no draw call that takes a
// base instance.
void WorldPass::pointInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = firstInstance * sizeof(Instance);
    auto point = [&](GLuint attribute, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    };
    // Each column is four floats, 16 bytes, so column 2 starts 32 bytes into the matrix; in the
    // normal matrix below, with three floats a column, it starts at 24.
    for (GLuint c = 0; c < 4; ++c) point(kModelAttribute + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c) point(kNormalAttribute + c, 3, offsetof(Instance, normalMatrix) + c * 3 * sizeof(float));
    point(kColorAttribute, 4, offsetof(Instance, color));
    point(kEmissionAttribute, 3, offsetof(Instance, emission));
}

void WorldPass::drawBatches(const std::vector<Item>& items, std::size_t firstInstance, bool oneByOne, RenderStats& stats) {
    for (std::size_t start = 0; start < items.size();) {
        const Item& first = items[start];
        std::size_t end = start + 1;
        // Extends the run while mesh, texture and program stay the same: items A A A B become one
        // draw of three instances and one of a single instance. With oneByOne each run is one item
        // long.
        while (!oneByOne && end < items.size() && items[end].mesh == first.mesh && items[end].texture == first.texture &&
               items[end].shaded == first.shaded)
            ++end;
        first.mesh->bind();
        // Set again for every batch, since the draw itself always counts its instances from 0.
        pointInstances(firstInstance + start);
        use(*first.texture, first.shaded);
        auto count = static_cast<GLsizei>(end - start);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.mesh->indexCount()), GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        // Indices come in threes: a mesh of 36 indices drawn 5 times adds 60 triangles.
        stats.triangles += static_cast<long long>(first.mesh->indexCount() / 3) * count;
        start = end;
    }
}

void WorldPass::drawTerrain(const SceneSnapshot::MeshItem& terrain, RenderStats& stats) {
    const GpuTerrain& gpu = meshes_.terrain(terrain.renderer->mesh());
    // Taken for the matrices, colours and fallback texture only; culling and detail use each
    // chunk's own distance, so 0 serves here.
    Item item = itemFor(terrain, 0);
    gpu.buffers().bind();
    // Terrain is drawn one chunk at a time, so its per-instance values are constant attributes.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, item.instance.model + 4 * c);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalAttribute + c, item.instance.normalMatrix + 3 * c);
    glVertexAttrib4fv(kColorAttribute, item.instance.color);
    glVertexAttrib3fv(kEmissionAttribute, item.instance.emission);

    glm::mat3 linear(terrain.world);
    // The longer of the two horizontal axes counts: on a terrain scaled by 2 in x and 1 in z, a
    // chunk of size 32 is judged as 64.
    float stretch = std::max(glm::length(linear[0]), glm::length(linear[2]));
    visibleChunks_.clear();
    for (const TerrainChunks::Chunk& chunk : gpu.chunks()) {
        auto [min, max] = worldBox(terrain.world, chunk.boundsMin, chunk.boundsMax);
        // Measured to the nearest point of the chunk's box, so the chunk the camera is in counts
        // as 0 away.
        float distance = distanceToBox(view_->position, min, max);
        if (distance > view_->drawDistance || !view_->frustum.intersectsBox(min, max)) {
            ++stats.terrainChunksCulled;
            continue;
        }
        int level = TerrainChunks::levelFor(distance, gpu.chunkSize() * stretch, quality_.terrainDetail);
        visibleChunks_.push_back({shaded(min, max), distance, chunk.levels[static_cast<std::size_t>(level)]});
    }
    // Near to far: nearer hills hide the ground behind them, and the depth test then skips its pixels. The
    // shaded chunks, round the camera, come first, so the program changes once.
    std::sort(visibleChunks_.begin(), visibleChunks_.end(), [](const VisibleChunk& a, const VisibleChunk& b) {
        return a.shaded != b.shaded ? a.shaded : a.distance < b.distance;
    });
    // Starts empty, which equals neither true nor false, so the first chunk always selects a
    // program.
    std::optional<bool> drawnShaded;
    for (const auto& [shadedChunk, distance, range] : visibleChunks_) {
        // Runs only when the shading changes, at most twice per terrain thanks to the sort. The
        // ground program is tried first, and the mesh program with the item's texture takes over
        // when the terrain has no ground material.
        if (drawnShaded != shadedChunk && !useGround(*terrain.renderer, shadedChunk)) use(*item.texture, shadedChunk);
        drawnShaded = shadedChunk;
        // The 16-bit indices are relative to the chunk's base vertex, so the terrain as a whole
        // may hold more than 65536 vertices. The start is given in bytes: a first index of 300
        // becomes 600.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint16_t)),
                                 static_cast<GLint>(range.baseVertex));
        ++stats.drawCalls;
        ++stats.terrainChunksDrawn;
        stats.triangles += range.count / 3;
    }
}

}  // namespace engine
