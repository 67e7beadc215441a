// How the world is lit and dressed: the ground's materials and patterns, the sun's shadow at the higher
// quality levels and the blob shadows at the lowest, the sun in the sky, and the haze before the draw
// distance.
#include <gmock/gmock.h>

#include <numeric>

#include "platform/device/quality_levels.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/ground_palette.h"
#include "platform/render/ground_textures.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::GroundLayer;

float brightness(Color c) { return c.r + c.g + c.b; }

engine::GroundPalette::Colors paletteWith(Color grass) {
    engine::GroundPalette::Colors colors;
    colors.fill({0.5f, 0.5f, 0.5f, 1});
    colors[static_cast<std::size_t>(GroundLayer::Grass)] = grass;
    return colors;
}

class WorldLook : public RenderFixture {
protected:
    // A flat field of grass 80 m across, seen straight down from `height` metres, the sun straight above.
    engine::MeshRenderer& field(float height = 10) {
        engine::Camera& eye = camera({0, height, 0});
        eye.transform().setEulerAngles({90, 0, 0});
        sun({90, 0, 0});
        settings().ambientLight = {0.3f, 0.3f, 0.3f, 1};
        const int n = 41;
        auto grid = engine::HeightGrid::make(80, 80, n, n, std::vector<float>(n * n, 0.0f));
        engine::Entity& ground = engine.createEntity("Ground");
        auto& renderer = ground.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::terrain(grid, std::vector<Color>(n * n, {0.8f, 0.8f, 0.8f, 1}),
                                               std::vector<engine::GroundMix>(n * n, engine::GroundMix::only(GroundLayer::Grass))));
        renderer.setMaterial(engine::GroundPalette::material("Summer", paletteWith({0.2f, 0.6f, 0.1f, 1})));
        return renderer;
    }

    void qualityLevel(int level) {
        quality.setLevel(level);
        engine.services().provide(quality);
    }

    // The middle of the frame, and a point well to its side, averaged over a few pixels against the patterns.
    static Color around(const engine::FramePixels& shot, int x, int y) {
        Color sum{0, 0, 0, 0};
        for (int dy = -4; dy <= 4; dy += 2)
            for (int dx = -4; dx <= 4; dx += 2) {
                Color c = shot.at(x + dx, y + dy);
                sum = {sum.r + c.r / 25, sum.g + c.g / 25, sum.b + c.b / 25, 1};
            }
        return sum;
    }
    static Color middle(const engine::FramePixels& shot) { return around(shot, kWidth / 2, kHeight / 2); }
    static Color side(const engine::FramePixels& shot) { return around(shot, kWidth / 2 + 200, kHeight / 2); }

    engine::QualityLevels quality{engine.log()};
};

TEST_F(WorldLook, TheGroundMaterialDressesTheTerrainAndSwitchingItRedressesIt) {
    engine::MeshRenderer& ground = field();
    const Color summer = middle(frame());
    EXPECT_GT(summer.g, summer.r + 0.15f) << "grass is green";
    EXPECT_GT(summer.g, summer.b + 0.15f);

    ground.setMaterial(engine::GroundPalette::material("Winter", paletteWith({0.9f, 0.92f, 0.96f, 1})));
    const Color winter = middle(frame());
    EXPECT_GT(winter.r, 0.6f) << "the same ground under snow";
    EXPECT_NEAR(winter.r, winter.g, 0.08f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(WorldLook, TheSunCastsAShadowAtTheHigherLevelsAndABlobStandsInForItAtTheLowest) {
    field();
    // A slab over the camera: out of its view, but between the sun and the ground it looks at.
    engine::Entity& slab = box({0, 14, 0}, material({0.5f, 0.5f, 0.5f}), {6, 0.2f, 6}).entity();
    engine::Entity& car = engine.createEntity("Car");
    car.addComponent<engine::BlobShadow>().setSize(2, 3);
    car.setActive(false);

    for (int level : {2, 1}) {
        qualityLevel(level);
        const engine::FramePixels shot = frame();
        EXPECT_LT(brightness(middle(shot)), 0.7f * brightness(side(shot))) << "in the slab's shadow at level " << level;
    }

    qualityLevel(0);
    engine::FramePixels shot = frame();
    EXPECT_NEAR(brightness(middle(shot)), brightness(side(shot)), 0.15f) << "no shadow map at the lowest level";
    car.setActive(true);
    shot = frame();
    EXPECT_LT(brightness(middle(shot)), 0.7f * brightness(side(shot))) << "the blob under the car";

    // The lowest level frees the shadow map and its programs; the higher ones build them again.
    qualityLevel(2);
    shot = frame();
    EXPECT_LT(brightness(middle(shot)), 0.7f * brightness(side(shot))) << "the slab's shadow back after the lowest level";
    slab.setActive(false);
    shot = frame();
    EXPECT_NEAR(brightness(middle(shot)), brightness(side(shot)), 0.15f) << "no blob where the sun casts shadows";
}

TEST_F(WorldLook, TheSkyShowsTheSunWhereItsLightComesFromAndItsHazeAtTheHorizon) {
    camera({0, 0, 0});
    // Shining back at the camera from ahead, 10 degrees above the horizon.
    sun({10, 180, 0});
    settings().skybox->setColor(engine::Material::kHazeColor, {0.9f, 0.5f, 0.3f, 1});
    const engine::FramePixels shot = frame();
    const int sunRow = kHeight / 2 - static_cast<int>(std::tan(0.1745f) / std::tan(0.5236f) * kHeight / 2);
    EXPECT_GT(brightness(shot.at(kWidth / 2, sunRow)), brightness(shot.at(20, sunRow)) + 0.3f) << "the sun's disc and glow";
    const Color horizon = shot.at(20, kHeight / 2 - 2), zenith = shot.at(20, 2);
    EXPECT_GT(horizon.r, horizon.b + 0.2f) << "the haze at the horizon";
    EXPECT_GT(zenith.b, zenith.r) << "the sky's own colour above";
}

TEST_F(WorldLook, FarThingsFadeIntoTheHazeBeforeTheDrawDistance) {
    camera({0, 0, 0});
    sun();
    settings().skybox->setColor(engine::Material::kHazeColor, {0.9f, 0.9f, 0.9f, 1});
    const Color own{0.8f, 0.1f, 0.1f, 1};
    engine::MeshRenderer& thing = box({0, 0, 20}, material(own), {8, 8, 8});
    EXPECT_TRUE(nearColor(frame().at(kWidth / 2, kHeight / 2), own, 0.05f)) << "near, its own colour";
    thing.transform().setPosition({0, 0, 390});
    thing.transform().setLocalScale({30, 30, 1});
    const Color far = frame().at(kWidth / 2, kHeight / 2);
    EXPECT_GT(far.g, 0.7f) << "just inside the draw distance, almost the haze";
}

TEST(GroundTextures, EachPatternKeepsItsColourOnAverageAndHasDetail) {
    for (auto pattern : {engine::GroundPattern::Grass, engine::GroundPattern::Soil, engine::GroundPattern::Stone,
                         engine::GroundPattern::Grain}) {
        const std::vector<std::uint8_t> texels = engine::GroundTextures::pattern(pattern);
        ASSERT_EQ(texels.size(), static_cast<std::size_t>(engine::GroundTextures::kSize * engine::GroundTextures::kSize));
        const double mean = std::accumulate(texels.begin(), texels.end(), 0.0) / static_cast<double>(texels.size());
        EXPECT_NEAR(mean, 128, 20) << "far away, where the texels average out, the ground keeps its colour";
        const auto [low, high] = std::minmax_element(texels.begin(), texels.end());
        EXPECT_GT(*high - *low, 25) << "up close it has detail";
    }
}

}  // namespace
