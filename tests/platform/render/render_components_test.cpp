// Cameras, lights, emitters and meshes refuse values they cannot draw with, naming themselves and the value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_emitter.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Looks for the message as a part of the error's text, so callers may give just the telling piece.
// Errors of other types are not caught here and fail the test by themselves.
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

    // Both ends of the range are excluded, so 180 itself is refused.
    expectError([&] { camera.setFieldOfView(180); }, "Camera on 'Rig': the field of view must be between 0 and 180 degrees, got 180");
    expectError([&] { camera.setNearClip(0); }, "Camera on 'Rig': the near clip distance must be above 0, got 0");
    // NaN compares false with every number, so a check that only looks for values too low or too
    // high would let it through.
    expectError([&] { camera.setViewport({0, std::nanf(""), 1, 1}); }, "got nan");
    expectError([&] { light.setIntensity(-0.5f); }, "Light on 'Rig': the intensity must be 0 or more, got -0.5");
    expectError([&] { rain.setEmissionRate(INFINITY); }, "ParticleEmitter on 'Rig': the emission rate");
    // The refused calls left the earlier values in place, here the defaults.
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera.nearClip(), 0.3f);
}

TEST(RenderComponents, ViewportIsClampedToTheScreen) {
    Engine engine;
    auto& camera = engine.createEntity("Mirror").addComponent<Camera>();
    // The edges are clamped, not the sizes alone. Across, 0.75 + 0.5 reaches 1.25 and is cut at 1,
    // leaving 0.25. Down, -0.5 to 1.5 is cut to 0 to 1, leaving 1.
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
    // Heights are listed row by row, so column 2 of row 1 is entry 1 * 3 + 2 = 5, which holds 6.
    // The mesh is 6 high because its heights run from 0 to 6.
    auto hill = Mesh::terrain(100, 50, 3, 2, {0, 1, 2, 3, 4, 6});
    EXPECT_EQ(hill->size(), (Vec3{100, 6, 50}));
    EXPECT_FLOAT_EQ(hill->heightAt(2, 1), 6);
    // Columns and rows count from 0, so a grid three wide ends at column 2.
    expectError([&] { hill->heightAt(3, 0); }, "no height at column 3, row 0 (the grid is 3 x 2)");
    expectError([] { Mesh::terrain(100, 50, 3, 2, {0, 1, 2}); }, "terrain mesh: a 3 x 2 grid needs 6 heights, got 3");
    expectError([] { Mesh::terrain(100, 50, 2, 2, {0, 1, NAN, 3}); }, "height 2 is not a finite number");
    expectError([] { Mesh::box({1, 0, 1}); }, "box mesh: every side must be above 0, got 0");
    // A heightfield collider can hold the very grid the terrain is drawn from.
    auto grid = HeightGrid::make(100, 50, 3, 2, {0, 1, 2, 3, 4, 6});
    EXPECT_EQ(Mesh::terrain(grid)->heightGrid(), grid);
    EXPECT_EQ(Mesh::terrain(grid)->size(), hill->size());
}

TEST(Mesh, TerrainColoursNeedOnePerGridPoint) {
    auto grid = HeightGrid::make(10, 10, 2, 2, {0, 0, 0, 0});
    auto painted = Mesh::terrain(grid, {Color::white(), Color::black(), Color::white(), Color::black()});
    EXPECT_EQ(painted->vertexColors()[1].color(), Color::black());
    // A terrain made without colours holds an empty list, not a white entry for each point, so
    // code that reads the colours must allow for that.
    EXPECT_TRUE(Mesh::terrain(grid)->vertexColors().empty());
    expectError([&] { Mesh::terrain(grid, {Color::white()}); }, "terrain mesh: a 2 x 2 grid needs 4 vertex colours, got 1");
}

TEST(Mesh, AConeIsAsWideAsItsWiderEndAndRefusesShapesItCannotDraw) {
    // The arguments are bottom radius, top radius, height and sides. The wider radius of 1.5 gives
    // a width of 3 in both directions, whatever the number of sides.
    EXPECT_EQ(Mesh::cone(0.5f, 1.5f, 2, 6)->size(), (Vec3{3, 2, 3}));
    // A top radius of 0 makes a pointed cone and is allowed, while the bottom radius must be above
    // 0.
    EXPECT_EQ(Mesh::cone(1, 0, 2, 3)->kindName(), "cone");
    expectError([] { Mesh::cone(0, 1, 1, 6); }, "cone mesh: the bottom radius must be above 0, got 0");
    expectError([] { Mesh::cone(1, -1, 1, 6); }, "cone mesh: the top radius must be 0 or more, got -1");
    expectError([] { Mesh::cone(1, 1, NAN, 6); }, "cone mesh: the height must be above 0, got nan");
    expectError([] { Mesh::cone(1, 1, 1, 2); }, "cone mesh: it needs 3 to 24 sides, got 2");
    expectError([] { Mesh::cone(1, 1, 1, 25); }, "cone mesh: it needs 3 to 24 sides, got 25");
}

TEST(Mesh, ACompoundIsBoundedByItsPlacedPartsAndHoldsOnlyPlainShapes) {
    auto model = Mesh::compound(
        {{Mesh::box(), {10, 0, 0}, {}, {2, 2, 2}, {}}, {Mesh::box(), {0, 4, 0}, Quat::fromEuler({0, 0, 90}), {1, 3, 1}, {}}});
    EXPECT_EQ(model->kindName(), "compound");
    EXPECT_EQ(model->parts().size(), 2u);
    // The first box, scaled to 2 around x = 10, ends at 11. The second is scaled to 3 tall and
    // then turned a quarter, so it lies along x from -1.5 to 1.5. 11 + 1.5 is 12.5.
    EXPECT_NEAR(model->size().x, 12.5f, 1e-4f);  // from the turned bar's left end to the box's right side
    // The first box reaches down to -1, and the turned bar, 1 thick around y = 4, reaches up to
    // 4.5. The middle of those is 1.75.
    EXPECT_NEAR(model->center().y, 1.75f, 1e-4f);
    expectError([] { Mesh::compound({}); }, "compound mesh: it needs at least one part");
    // Compounds do not nest. An empty part is refused with the same message, which gives the
    // part's place counted from 0.
    expectError([&] { Mesh::compound({{model, {}, {}, Vec3::one(), {}}}); }, "compound mesh: part 0 must be a plain shape");
    expectError([] { Mesh::compound({{Mesh::box(), {}, {}, Vec3::one(), {}}, {nullptr, {}, {}, Vec3::one(), {}}}); },
                "compound mesh: part 1 must be a plain shape");
}

TEST(Mesh, APrismKeepsItsOutlineWhereItWasDrawnInEitherWinding) {
    // A wedge drawn clockwise, away from the origin: bounds and middle follow the outline.
    auto wedge = Mesh::prism({{2, 1}, {4, 1}, {2, 3}}, 1.5f);
    // An outline corner is given as z, then y, and the width runs along x. Here z spans 2 to 4 and
    // y spans 1 to 3, so the middle is at y = 2 and z = 3, while x is centred on 0.
    EXPECT_EQ(wedge->size(), (Vec3{1.5f, 2, 2}));
    EXPECT_EQ(wedge->center(), (Vec3{0, 2, 3}));
    const auto& outline = wedge->outline();
    float area = 0;
    // The shoelace sum gives twice the signed area. For this wedge it is 4, and the opposite
    // winding would give -4. The remainder by 3 joins the last of the three corners to the first.
    for (std::size_t i = 0; i < outline.size(); ++i)
        area += outline[i].z * outline[(i + 1) % 3].y - outline[(i + 1) % 3].z * outline[i].y;
    EXPECT_GT(area, 0) << "stored counter-clockwise";
    // Terrain is centred on 0 in x and z, but its middle height follows the data: halfway between
    // 1 and 5 is 3.
    EXPECT_EQ(Mesh::terrain(10, 10, 2, 2, {1, 3, 2, 5})->center(), (Vec3{0, 3, 0}));
}

TEST(Mesh, APrismRefusesOutlinesItCannotDraw) {
    struct Case {
        std::vector<ProfilePoint> outline;
        float width;
        const char* message;
    };
    // Corner numbers count from 0. In the fifth outline the corner at (1, 0.2) dents inward, and
    // the last two have a repeated and a straight corner. The diagonal line has a straight corner
    // too but is reported as enclosing no area, so that check comes first.
    const std::vector<Case> cases{
        {{{0, 0}, {1, 0}}, 1, "prism mesh: the outline needs at least 3 corners, got 2"},
        {{{0, 0}, {1, 0}, {1, 1}}, 0, "prism mesh: the width must be above 0, got 0"},
        {{{0, 0}, {1, NAN}, {1, 1}}, 1, "prism mesh: every corner must be finite, got nan"},
        {{{0, 0}, {1, 1}, {2, 2}}, 1, "prism mesh: the outline must enclose an area"},
        {{{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}, 1, "convex with no repeated or straight corners, but corner 2 is not"},
        {{{0, 0}, {1, 0}, {1, 0}, {1, 1}}, 1, "but corner 1 is not"},
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 1, "but corner 1 is not"},
    };
    for (const Case& c : cases) expectError([&] { Mesh::prism(c.outline, c.width); }, c.message);
}

}  // namespace
