// Colliders and rigid bodies hold what the physics world reads, and refuse what it could not simulate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/surface_map.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Sets values on a collider and a rigid body without any physics world, and checks what the
// components themselves keep, refuse and report. Setters check their arguments at once and throw
// an EngineError that names the component, the entity and the value. Changes that matter to the
// simulation raise a revision number. The later tests need no entity: they look up heights in a
// grid and surfaces in a map at given points.
class PhysicsComponentsTest : public testing::Test {
protected:
    Engine engine;
    Entity& truck = engine.createEntity("Truck");
    RigidBody& body = truck.addComponent<RigidBody>();
    Collider& collider = truck.addComponent<Collider>();
};

TEST_F(PhysicsComponentsTest, SummaryShowsTheVelocity) {
    body.setVelocity({1, -2, 3.5f});
    // These three numbers have exact float forms, so comparing them with the JSON doubles needs no
    // tolerance.
    EXPECT_EQ(summarizeEntity(truck)["velocity"], (json{1.0, -2.0, 3.5}));
}

TEST_F(PhysicsComponentsTest, BadValuesAreRefusedAndTheOldOnesKept) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    // Each row pairs a setter call that must throw with a part of its message. Some rows include
    // the component and entity prefix, the others only the reason, since the match is on a
    // substring.
    const Case cases[] = {
        {"zero mass", [&] { body.setMass(0); }, "RigidBody on 'Truck': the mass must be above 0, got 0"},
        {"nan velocity", [&] { body.setVelocity({0, NAN, 0}); }, "the velocity must be finite numbers, got [0, nan, 0]"},
        {"negative drag", [&] { body.setDrag(-1); }, "the drag must be 0 or more, got -1"},
        {"negative box side", [&] { collider.setSize({2, -1, 4}); }, "Collider on 'Truck': the box size must be above 0 on every axis"},
        {"flat box", [&] { collider.setSize({2, 0, 4}); }, "the box size must be above 0 on every axis, got [2, 0, 4]"},
        {"infinite radius", [&] { collider.setRadius(INFINITY); }, "the radius must be above 0, got inf"},
        {"layer 32", [&] { collider.setLayer(32); }, "the layer must be 0 to 31, got 32"},
        {"hull of three points", [&] { collider.setConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}); }, "a convex hull needs at least 4 points, got 3"},
        {"hull in a line", [&] { collider.setConvexHull({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}); }, "the hull's points all lie in one plane"},
        {"mesh index past the end", [&] { collider.setTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); },
         "every index must name one of the 3 vertices, got 3"},
        {"mesh of two indices", [&] { collider.setTriangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}); }, "a triangle mesh needs 3 indices per triangle, got 2"},
        {"no height grid", [&] { collider.setHeightfield(nullptr); }, "Collider on 'Truck': a heightfield needs a height grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set();
            // Reached only when the setter accepted the value. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // No valid value was set before the rows ran, so the old values are the defaults. A setter
    // that stored first and checked afterwards would show up here.
    EXPECT_FLOAT_EQ(body.mass(), 1);
    EXPECT_EQ(body.velocity(), Vec3::zero());
    EXPECT_EQ(collider.size(), Vec3::one());
    // The refused hulls, meshes and heightfield must not have switched the shape either, nor left
    // their points behind.
    EXPECT_EQ(collider.shape(), ColliderShape::Box);
    EXPECT_TRUE(collider.vertices().empty());
}

TEST_F(PhysicsComponentsTest, EveryChangeOfShapeRaisesTheRevisionAndSurfacesDoNot) {
    auto before = collider.revision();
    // The shape is a box at this point, yet changing the radius still counts, as does changing the
    // layer: one each, hence 2.
    collider.setRadius(2);
    collider.setLayer(3);
    EXPECT_EQ(collider.revision(), before + 2);
    collider.setSurface(GroundSurface::Snow);
    EXPECT_EQ(collider.revision(), before + 2);
    auto bodyBefore = body.revision();
    body.setCenterOfMass({0, -0.5f, 0});
    // Only a rise is required here, not by how much.
    EXPECT_GT(body.revision(), bodyBefore);
}

// Cell (0, 0) of this grid rises along x only, so its two triangles tell its diagonal apart from the other.
TEST(HeightGrid, HeightsBetweenPointsLieOnTheTrianglesTheTerrainIsDrawnWith) {
    // The grid is 2 m wide and centred on the origin, so its four points lie at x and z of -1 and
    // 1.
    auto grid = HeightGrid::make(2, 2, 2, 2, {0, 4, 0, 0});  // (-x,-z) 0, (+x,-z) 4, (-x,+z) 0, (+x,+z) 0
    EXPECT_FLOAT_EQ(grid->surfaceHeight(-1, -1), 0);
    EXPECT_FLOAT_EQ(grid->surfaceHeight(1, -1), 4);
    // Halfway between the corners of 4 and 0. A diagonal drawn the other way would join two
    // corners of 0 and give 0 here.
    EXPECT_FLOAT_EQ(grid->surfaceHeight(0, 0), 2);      // on the diagonal from (+x,-z) to (-x,+z)
    // Only the (+x,-z) corner is above 0 and its weight at this point is a quarter: 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(grid->surfaceHeight(0.5f, 0.5f), 1);  // the far triangle: (+x,-z), (-x,+z), (+x,+z)
    // The near triangle rises from 0 to 4 along x. A quarter of the way across gives 1 again.
    EXPECT_FLOAT_EQ(grid->surfaceHeight(-0.5f, -0.5f), 1);
    EXPECT_FLOAT_EQ(grid->surfaceHeight(9, -9), 4);     // past the edge: the nearest corner
    EXPECT_FLOAT_EQ(grid->minHeight(), 0);
    EXPECT_FLOAT_EQ(grid->maxHeight(), 4);
}

TEST(SurfaceMap, CellsCoverTheAreaRowByRowAndTheEdgesReachOut) {
    // Three columns over 30 m make cells 10 m wide: mud from x = -15 to -5, grass to 5, rock to
    // 15.
    auto map = SurfaceMap::make(3, 1, {GroundSurface::Mud, GroundSurface::Grass, GroundSurface::Rock});
    EXPECT_EQ(map->at(-14, 0, 30, 10), GroundSurface::Mud);
    EXPECT_EQ(map->at(0, 4, 30, 10), GroundSurface::Grass);
    EXPECT_EQ(map->at(14, 0, 30, 10), GroundSurface::Rock);
    // Far outside the area the nearest cell answers, so a lookup there still gets a surface.
    EXPECT_EQ(map->at(500, -500, 30, 10), GroundSurface::Rock);
    EXPECT_EQ(groundSurfaceName(GroundSurface::Mud), "mud");
    // A map of 2 by 2 needs four surfaces, and one is refused rather than padded.
    EXPECT_THROW(SurfaceMap::make(2, 2, {GroundSurface::Mud}), EngineError);
}

}  // namespace
