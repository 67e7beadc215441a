/*
 * Builds small scenes, draws them with a real renderer and reads back pixels or render statistics
 * to check colour, light, fog, batching, cameras, culling and quality levels. A test sets up its
 * scene through the fixture's helpers, calls frame() and samples the picture it returns, mostly at
 * the centre, where a box at the origin lands. Entities, materials and settings stay in place
 * between the frames of one test, so the order of changes and frame() calls matters. Figures from
 * renderer->stats() are read after the frame they describe.
 */
#include <cmath>

#include "platform/device/quality_levels.h"
#include "platform/render/particle_emitter.h"
#include "platform/ui/image.h"
#include "render_fixture.h"

namespace {

constexpr engine::Color kRust{0.8f, 0.3f, 0.1f, 1};

// Straight-line distance between two colours in RGB, with alpha left out. The fog test uses it to
// measure how far a pixel still is from the fog colour.
float distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

engine::Color centre(const engine::FramePixels& shot) { return shot.at(RenderFixture::kWidth / 2, RenderFixture::kHeight / 2); }

class WorldDrawing : public RenderFixture {
protected:
    // A rust box in the sun, before a blue background: drawn, it shows rust in the middle and blue around.
    engine::FramePixels rustBoxOnBlue() {
        engine::Camera& view = camera();
        view.setClearMode(engine::CameraClear::SolidColor);
        view.setClearColor({0, 0, 1});
        sun();
        box({0, 0, 0}, material(kRust));
        return frame();
    }
};

TEST_F(WorldDrawing, BoxInFrontOfTheCameraShowsItsMaterialColour) {
    camera();
    sun();
    auto paint = material(kRust);
    box({0, 0, 0}, paint);
    EXPECT_TRUE(nearColor(centre(frame()), kRust));

    // The box still holds this same material object, so the new colour must show in the next frame
    // without the material being set again.
    paint->setColor(engine::Material::kMainColor, {0.1f, 0.5f, 0.9f});
    EXPECT_TRUE(nearColor(centre(frame()), {0.1f, 0.5f, 0.9f}));
}

TEST_F(WorldDrawing, ATerrainShowsItsVertexColoursTintingItsMaterial) {
    // Looking straight down on a flat terrain: its left half red, its right half blue, under a grey material.
    engine::Camera& eye = camera({0, 10, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    sun({90, 0, 0});
    const int n = 31;  // 2 m apart, so the colours blend only in the middle
    std::vector<engine::Color> colors;
    // One colour for each of the 31 x 31 grid points, row by row. Columns 0 to 15 are red and 16
    // to 30 blue, so the only mixed strip is the single cell between columns 15 and 16.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) colors.push_back(c <= n / 2 ? engine::Color{1, 0, 0} : engine::Color{0, 0, 1});
    engine::Entity& ground = engine.createEntity("Ground");
    auto& renderer = ground.addComponent<engine::MeshRenderer>();
    renderer.setMesh(engine::Mesh::terrain(engine::HeightGrid::make(60, 60, n, n, std::vector<float>(n * n, 0)), colors));
    renderer.setMaterial(material({0.5f, 0.5f, 0.5f}));
    engine::FramePixels shot = frame();
    // A quarter and three quarters of the way across lie well clear of the mixed strip. Vertex
    // colour times material gives 1 x 0.5 = 0.5 in the one channel that is lit.
    EXPECT_TRUE(nearColor(shot.at(kWidth / 4, kHeight / 2), {0.5f, 0, 0}));
    EXPECT_TRUE(nearColor(shot.at(3 * kWidth / 4, kHeight / 2), {0, 0, 0.5f}));
}

TEST_F(WorldDrawing, FacesTurnedFromTheSunShowOnlyTheAmbientLight) {
    camera();
    sun({0, 180, 0});  // shining towards the camera, on the box's far side
    box({0, 0, 0}, material(kRust));
    settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
    // With no sun on the visible face, what remains is the material times the ambient light: 0.8 x
    // 0.5 = 0.4, 0.3 x 0.5 = 0.15 and 0.1 x 0.5 = 0.05.
    EXPECT_TRUE(nearColor(centre(frame()), {0.4f, 0.15f, 0.05f}));
}

TEST_F(WorldDrawing, EmissionShowsWithoutAnyLight) {
    camera();
    // A black main colour reflects nothing, so whatever the ambient light is, the colour seen can
    // only come from emission.
    auto glow = material(engine::Color::black());
    glow->setColor(engine::Material::kEmissionColor, {0.2f, 0.6f, 0.3f});
    box({0, 0, 0}, glow);
    EXPECT_TRUE(nearColor(centre(frame()), {0.2f, 0.6f, 0.3f}));
}

TEST_F(WorldDrawing, RendererWithoutMaterialIsMagentaAndSaysSoOnce) {
    camera();
    sun();
    box({0, 0, 0}, nullptr);
    // This frame and the one on the next line both meet the missing material, yet one problem is
    // expected: the report must not repeat with each frame.
    frame();
    EXPECT_TRUE(nearColor(centre(frame()), {1, 0, 1}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Box' has no material"), std::string::npos) << problems[0];
}

TEST_F(WorldDrawing, EveryShapeShowsItsColourFacingTheSun) {
    camera({0, 0, -6});
    sun();
    auto paint = material(kRust);
    for (auto mesh : {engine::Mesh::sphere(1), engine::Mesh::cylinder(1, 2), engine::Mesh::box({2, 2, 2})}) {
        engine::Entity& shape = engine.createEntity("Shape");
        auto& renderer = shape.addComponent<engine::MeshRenderer>();
        renderer.setMesh(mesh);
        renderer.setMaterial(paint);
        EXPECT_TRUE(nearColor(centre(frame()), kRust, 0.02f)) << mesh->kindName();
        // All three shapes stand in the same place, so the last one has to be gone before the next
        // frame, or the pixel would not tell which shape was drawn.
        engine.destroyNow(shape);
    }
}

TEST_F(WorldDrawing, APrismIsDrawnWhereItsOutlineLiesWithItsEntityOutOfView) {
    camera({0, 0, -6});
    sun();
    engine::Entity& wedge = engine.createEntity("Wedge");
    wedge.transform().setPosition({0, 0, -100});  // behind the camera; the outline lies in front of it
    auto& renderer = wedge.addComponent<engine::MeshRenderer>();
    // The outline's 99 to 101 offsets the entity's z of -100, which puts the body between -1 and
    // 1, around the origin. Deciding visibility from the entity's position instead of the mesh's
    // bounds would lose it.
    renderer.setMesh(engine::Mesh::prism({{99, -1}, {101, -1}, {101, 1}, {99, 1}}, 2));
    renderer.setMaterial(material(kRust));
    EXPECT_TRUE(nearColor(centre(frame()), kRust));
    EXPECT_EQ(renderer.mesh()->kindName(), "prism");
}

TEST_F(WorldDrawing, PropsSharingAMeshAndTextureDrawInOneBatch) {
    camera({0, 0, -30});
    sun();
    auto cube = engine::Mesh::box();
    auto paint = material(kRust);
    // A grid of 10 by 5 boxes, x from -5 to 4 and y from -2 to 2. box() gives each one its own
    // mesh, so the shared cube has to replace it before they can fall into one batch.
    for (int i = 0; i < 50; ++i) box({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0}, paint).setMesh(cube);
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // A box has 6 faces of 2 triangles, so 50 boxes make 600 triangles in the single call.
    EXPECT_EQ(renderer->stats().triangles, 50 * 12);

    // The material is the same as before, so the second draw call comes from the mesh alone.
    box({0, 0, -5}, paint);  // a mesh of its own
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(WorldDrawing, SeeThroughMaterialBlendsOverWhatIsBehindIt) {
    camera();
    sun();
    box({0, 0, 5}, material({0, 1, 0}));
    // At alpha 0.5 the red box gives half its own colour and lets half the green through: (0.5,
    // 0.5, 0). If its back face were blended in too, red would rise to 0.75 and green drop to
    // 0.25.
    box({0, 0, 0}, material({1, 0, 0, 0.5f}));
    EXPECT_TRUE(nearColor(centre(frame()), {0.5f, 0.5f, 0}, 0.01f));
}

// One fog mode with its settings. The cases below fill in start and end for Linear and density for
// the two exponential modes, and leave the others at 0.
struct FogCase {
    engine::FogMode mode;
    float density, start, end;
};

class FarObjectInFog : public RenderFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FarObjectInFog, TakesOnTheFogColourWhileANearOneKeepsItsOwn) {
    auto [mode, density, start, end] = GetParam();
    const engine::Color fog{0.9f, 0.2f, 0.9f, 1};
    camera();
    sun();
    engine::MeshRenderer& far = box({0, 0, 99}, material(kRust));  // its front face 103 units away
    settings().fogColor = fog;
    settings().fogMode = mode;
    settings().fogDensity = density;
    settings().fogStart = start;
    settings().fogEnd = end;
    // Taken before the fog is switched on, with its colour and range already set, so that the
    // switch is the only difference between the two measurements.
    float clear = distance(centre(frame()), fog);
    settings().fog = true;
    float fogged = distance(centre(frame()), fog);
    // At 103 units the usual formulas leave this share of the box's own colour: linear 1 - 103 /
    // 150 = 0.31, exponential e^-1.03 = 0.36, squared e^-1.06 = 0.35. All three stay well under
    // 0.6.
    EXPECT_LT(fogged, clear * 0.6f);

    // The near box's face is 4 units away, where at most about 4% of the fog mixes in. The widest
    // gap between the two colours is in blue, 0.1 against 0.9, so it shifts by some 0.03, inside
    // the tolerance of 0.06.
    engine.destroyNow(far.entity());
    box({0, 0, 0}, material(kRust));
    EXPECT_TRUE(nearColor(centre(frame()), kRust, 0.06f));
}

INSTANTIATE_TEST_SUITE_P(Modes, FarObjectInFog,
                         ::testing::Values(FogCase{engine::FogMode::Linear, 0, 0, 150}, FogCase{engine::FogMode::Exponential, 0.01f, 0, 0},
                                           FogCase{engine::FogMode::ExponentialSquared, 0.01f, 0, 0}));

TEST_F(WorldDrawing, LinearFogMixesByDistanceBetweenStartAndEnd) {
    camera();
    sun();
    box({0, 0, 99}, material(kRust));
    settings().fog = true;
    settings().fogMode = engine::FogMode::Linear;
    // Black fog adds no colour, so the share of rust that is left can be read off directly: (203 -
    // 103) / (203 - 3) = 0.5 turns 0.8 into 0.4.
    settings().fogColor = engine::Color::black();
    settings().fogStart = 3;
    settings().fogEnd = 203;
    // The face's middle is 103 units away: halfway from start to end.
    EXPECT_TRUE(nearColor(centre(frame()), {0.4f, 0.15f, 0.05f}, 0.01f));
}

TEST_F(WorldDrawing, BackgroundIsTheSkyOrTheClearColour) {
    engine::Camera& view = camera();
    settings().skybox->setColor(engine::Material::kMainColor, {0.1f, 0.9f, 0.2f});
    engine::Color skyTop = frame().at(kWidth / 2, 0);
    EXPECT_GT(skyTop.g, 0.6f);
    EXPECT_LT(skyTop.r, 0.5f);

    view.setClearMode(engine::CameraClear::SolidColor);
    view.setClearColor({0.3f, 0.2f, 0.1f});
    EXPECT_TRUE(nearColor(frame().at(kWidth / 2, 0), {0.3f, 0.2f, 0.1f}));

    // Back in skybox mode but with no skybox, the camera must fall back to the clear colour it was
    // given above.
    view.setClearMode(engine::CameraClear::Skybox);
    settings().skybox.reset();
    EXPECT_TRUE(nearColor(frame().at(kWidth / 2, 0), {0.3f, 0.2f, 0.1f}));
}

TEST_F(WorldDrawing, CamerasDrawInDepthOrderIntoTheirViewports) {
    engine::Camera& back = camera();
    back.setClearMode(engine::CameraClear::SolidColor);
    back.setClearColor({1, 0, 0});
    engine::Camera& side = camera();
    side.setClearMode(engine::CameraClear::SolidColor);
    side.setClearColor({0, 0, 1});
    // The right half of the picture, given as x, y, width and height in fractions. The sample at
    // three quarters of the width lies in the middle of it.
    side.setViewport({0.5f, 0, 0.5f, 1});
    // The higher depth draws later and so ends up on top; both cameras cover the right half, and
    // the order alone decides which colour shows there.
    side.setDepth(1);
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(shot.at(kWidth / 4, kHeight / 2), {1, 0, 0}));
    EXPECT_TRUE(nearColor(shot.at(kWidth * 3 / 4, kHeight / 2), {0, 0, 1}));

    side.setDepth(-1);  // now the full-screen camera draws over it
    EXPECT_TRUE(nearColor(frame().at(kWidth * 3 / 4, kHeight / 2), {1, 0, 0}));
}

TEST_F(WorldDrawing, CameraWithARenderTargetFeedsMeshesAndImagesOfThatName) {
    engine::Camera& mirror = camera({0, 0, -100});
    mirror.transform().setEulerAngles({0, 180, 0});  // away from the box: it sees only its clear colour
    mirror.setClearMode(engine::CameraClear::SolidColor);
    mirror.setClearColor({0, 1, 0});
    // The name is the only link: the material and the image below ask for a texture called
    // "Mirror" and get what this camera has drawn.
    mirror.setRenderTarget("Mirror");
    camera();
    sun();
    auto glass = material(engine::Color::white(), "Glass");
    glass->setTexture("Mirror");
    box({0, 0, 0}, glass);
    // A square of 300 units in the bottom left corner. Interface positions count up from the
    // bottom while pixel rows count down from the top, hence kHeight - 50 in the check below.
    element({{0, 0}, {0, 0}, {150, 150}, {300, 300}}).addComponent<engine::Image>(engine::Color::white(), "Mirror");
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(centre(shot), {0, 1, 0}));
    EXPECT_TRUE(nearColor(shot.at(50, kHeight - 50), {0, 1, 0}));
}

TEST_F(WorldDrawing, TerrainDrawsOnlyTheChunksInView) {
    // 4 x 4 chunks of 32 cells over 256 x 256 units.
    std::vector<float> flat(129 * 129, 0);
    engine::Entity& ground = engine.createEntity("Terrain");
    auto& terrain = ground.addComponent<engine::MeshRenderer>();
    // 129 points a side make 128 cells of 2 units, so a chunk of 32 cells is 64 units wide.
    terrain.setMesh(engine::Mesh::terrain(256, 256, 129, 129, flat));
    terrain.setMaterial(material(kRust));
    engine::Camera& view = camera({0, 10, -120});  // over the middle of the near edge
    view.transform().setEulerAngles({30, 0, 0});
    sun({90, 0, 0});
    EXPECT_TRUE(nearColor(centre(frame()), kRust));
    const engine::RenderStats& stats = renderer->stats();
    EXPECT_GT(stats.terrainChunksDrawn, 0);
    EXPECT_GT(stats.terrainChunksCulled, 0) << "chunks behind and beside the camera";
    // Each chunk has to be counted once, as drawn or as culled; a sum other than 4 x 4 means one
    // was skipped or counted twice.
    EXPECT_EQ(stats.terrainChunksDrawn + stats.terrainChunksCulled, 16);

    view.transform().setEulerAngles({-60, 0, 0});  // up into the sky
    frame();
    EXPECT_EQ(renderer->stats().terrainChunksDrawn, 0);
}

TEST_F(WorldDrawing, LowestQualityDrawsTheWorldSmallerAndStillFillsTheWindow) {
    engine::QualityLevels quality(engine.log());
    engine.services().provide(quality);
    quality.setLevel(0);
    engine::FramePixels shot = rustBoxOnBlue();
    EXPECT_TRUE(nearColor(centre(shot), kRust));
    // Opposite corners are sampled because a smaller picture copied without stretching would cover
    // only part of the window and leave at least one of them without blue.
    EXPECT_TRUE(nearColor(shot.at(kWidth - 1, 0), {0, 0, 1}));
    EXPECT_TRUE(nearColor(shot.at(0, kHeight - 1), {0, 0, 1}));
}

// Frames with no world (the splash) get the world's programs ready one a frame, into where the world is
// drawn: in the window itself at the highest quality, in a smaller picture at the lowest. None of it shows,
// and the first world after it draws as it would without.
TEST_F(WorldDrawing, FramesWithoutAWorldShowOnlyTheirInterfaceWhileTheWorldIsMadeReady) {
    engine::QualityLevels quality(engine.log());
    engine.services().provide(quality);
    // A title in the middle; the corners show what lies under the interface.
    element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 200}}).addComponent<engine::Image>(engine::Color{0.6f, 0.5f, 0.4f, 1});
    for (int level : {0, 2}) {
        quality.setLevel(level);
        // A new renderer for each level starts with nothing prepared; kept from the first round,
        // it would have the programs ready already and the second round would test nothing.
        renderer = std::make_unique<engine::Renderer>(*window);
        const engine::FramePixels first = frame();
        for (int i = 0; i < 10; ++i) ASSERT_EQ(frame().rgba, first.rgba) << "frame " << i + 1 << " at quality " << level;
    }
    // The title covers the middle of the picture, where the box is about to be sampled.
    canvas().setActive(false);
    engine::FramePixels shot = rustBoxOnBlue();
    EXPECT_TRUE(nearColor(centre(shot), kRust));
    EXPECT_TRUE(nearColor(shot.at(5, 5), {0, 0, 1}));
}

TEST_F(WorldDrawing, LowerQualityKeepsFewerParticles) {
    engine::QualityLevels quality(engine.log());
    engine.services().provide(quality);
    camera();
    auto& rain = engine.createEntity("Rain").addComponent<engine::ParticleEmitter>();
    rain.setEmissionRate(2000);
    rain.play();
    // Runs one second in 60 steps, drawing after each, and returns the particle count of the last
    // frame.
    auto particlesAfterASecond = [&] {
        for (int i = 0; i < 60; ++i) {
            engine.step(1.0 / 60);
            frame();
        }
        return renderer->stats().particles;
    };
    int high = particlesAfterASecond();
    EXPECT_GT(high, 1500);
    quality.setLevel(0);
    rain.setKind(engine::ParticleKind::Snow);  // starts a fresh simulation
    int low = particlesAfterASecond();
    // A quarter of the particles, give or take a tenth of the full count: for 2000 at high
    // quality, between 300 and 700.
    EXPECT_NEAR(low, high / 4, high / 10);

    rain.stop();
    // Ten seconds, to outlast the particles still alive when the emitter stopped. The comma makes
    // the step and the frame one loop body.
    for (int i = 0; i < 600; ++i) engine.step(1.0 / 60), frame();
    EXPECT_EQ(renderer->stats().particles, 0) << "stopped emitters run dry";
}

}  // namespace
