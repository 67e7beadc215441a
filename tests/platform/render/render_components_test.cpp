// Cameras, lights, emitters and meshes refuse values they cannot draw with, naming themselves and the value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_emitter.h"

namespace {

using namespace engine;
using testing::HasSubstr;

void expectError(const std::function<void()>& run, const std::string& message) {
    try {
        run();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr(message));
    }
}

TEST(RenderComponents, BadValuesAreRefusedNamingComponentEntityAndValue) {
    Engine engine;
    Entity& rig = engine.createEntity("Rig");
    auto& camera = rig.addComponent<Camera>();
    auto& light = rig.addComponent<Light>();
    auto& rain = rig.addComponent<ParticleEmitter>();

    expectError([&] { camera.setFieldOfView(180); }, "Camera on 'Rig': the field of view must be between 0 and 180 degrees, got 180");
    expectError([&] { camera.setNearClip(0); }, "Camera on 'Rig': the near clip distance must be above 0, got 0");
    expectError([&] { camera.setViewport({0, std::nanf(""), 1, 1}); }, "got nan");
    expectError([&] { light.setIntensity(-0.5f); }, "Light on 'Rig': the intensity must be 0 or more, got -0.5");
    expectError([&] { rain.setEmissionRate(INFINITY); }, "ParticleEmitter on 'Rig': the emission rate");
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera.nearClip(), 0.3f);
}

TEST(RenderComponents, ViewportIsClampedToTheScreen) {
    Engine engine;
    auto& camera = engine.createEntity("Mirror").addComponent<Camera>();
    camera.setViewport({0.75f, -0.5f, 0.5f, 2});
    EXPECT_EQ(camera.viewport(), (ViewportRect{0.75f, 0, 0.25f, 1}));
}

TEST(RenderComponents, EmitterSummaryShowsKindAndPlaying) {
    Engine engine;
    Entity& sky = engine.createEntity("Weather");
    auto& snow = sky.addComponent<ParticleEmitter>();
    snow.setKind(ParticleKind::Snow);
    snow.setEmissionRate(50);
    snow.play();
    EXPECT_EQ(summarizeEntity(sky)["particles"], (json{{"kind", "snow"}, {"playing", true}, {"rate", 50.0}}));
}

TEST(Mesh, TerrainGridMustMatchItsHeights) {
    auto hill = Mesh::terrain(100, 50, 3, 2, {0, 1, 2, 3, 4, 6});
    EXPECT_EQ(hill->size(), (Vec3{100, 6, 50}));
    EXPECT_FLOAT_EQ(hill->heightAt(2, 1), 6);
    expectError([&] { hill->heightAt(3, 0); }, "no height at column 3, row 0 (the grid is 3 x 2)");
    expectError([] { Mesh::terrain(100, 50, 3, 2, {0, 1, 2}); }, "terrain mesh: a 3 x 2 grid needs 6 heights, got 3");
    expectError([] { Mesh::terrain(100, 50, 2, 2, {0, 1, NAN, 3}); }, "height 2 is not a finite number");
    expectError([] { Mesh::box({1, 0, 1}); }, "box mesh: every side must be above 0, got 0");
    // A heightfield collider can hold the very grid the terrain is drawn from.
    auto grid = HeightGrid::make(100, 50, 3, 2, {0, 1, 2, 3, 4, 6});
    EXPECT_EQ(Mesh::terrain(grid)->heightGrid(), grid);
    EXPECT_EQ(Mesh::terrain(grid)->size(), hill->size());
}

}  // namespace
