// Ray and sphere casts find the first collider the filter lets them hit, with where, which way, how far,
// what and on which ground; and the heightfield they hit is the one the terrain mesh draws.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class QueriesTest : public PhysicsFixture {
protected:
    QueriesTest() {
        ground().getComponent<Collider>()->setSurface(GroundSurface::Asphalt);
        box = &crate("Crate", {3, 0.5f, 0});
        box->getComponent<RigidBody>()->setKinematic(true);  // stays put
        gate = &triggerBox("Gate", {0, 2, 0}, {2, 0.2f, 2});
        run(1);
    }

    Entity* box = nullptr;
    Entity* gate = nullptr;
};

TEST_F(QueriesTest, ARayReportsTheFirstColliderItMeetsUnlessTheFilterSkipsIt) {
    auto hit = world.raycast({0, 5, 0}, {0, -2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity.get(), gate);
    EXPECT_NEAR(hit->distance, 2.9f, 1e-4f);

    hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10, {kAllLayers, TriggerHits::Skip});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->name(), "Ground");
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    EXPECT_EQ(hit->surface, GroundSurface::Asphalt);
    EXPECT_FALSE(hit->body);
    EXPECT_EQ(hit->collider.get(), hit->entity->getComponent<Collider>());

    hit = world.raycast({-3, 0.5f, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->name(), "Crate");
    EXPECT_TRUE(hit->body);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);

    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 2));                      // too short
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, {layerBit(7), TriggerHits::Include}));  // nothing on layer 7
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, 1, 0}, 10));                       // up into the sky
}

TEST_F(QueriesTest, ASphereCastStopsWhereTheSphereFirstTouches) {
    auto hit = world.sphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10, {kAllLayers, TriggerHits::Skip});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->name(), "Ground");
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit->point.y, 0, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);

    // Sliding sideways at the crate's height: the sphere's edge meets its face at x = 2.5.
    hit = world.sphereCast({-3, 0.5f, 0}, 0.25f, {1, 0, 0}, 10, {kAllLayers, TriggerHits::Skip});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->name(), "Crate");
    EXPECT_NEAR(hit->distance, 5.25f, 0.01f);
}

TEST_F(QueriesTest, ACastPassesOverTheIgnoredEntityAndItsChildrenOnly) {
    // A bumper on the crate's near side (a part of its body), and a sign on a post beyond it.
    Entity& bumper = engine.createEntity("Bumper", &box->transform());
    bumper.transform().setLocalPosition({-0.6f, 0, 0});
    addBox(bumper, {0.2f, 0.5f, 0.5f});
    Entity& post = engine.createEntity("Post");
    post.transform().setPosition({6, 0.5f, 0});
    Entity& sign = engine.createEntity("Sign", &post.transform());
    addBox(sign, {0.2f, 1, 1});
    run(1);
    const QueryFilter ignoreCrate{kAllLayers, TriggerHits::Skip, box};
    auto hit = world.raycast({-3, 0.5f, 0}, {1, 0, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity.get(), &bumper);
    hit = world.raycast({-3, 0.5f, 0}, {1, 0, 0}, 20, ignoreCrate);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity.get(), &sign);
    hit = world.sphereCast({-3, 0.5f, 0}, 0.2f, {1, 0, 0}, 20, ignoreCrate);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity.get(), &sign);
    // A static collider below the ignored entity goes too.
    EXPECT_TRUE(world.raycast({4.5f, 0.5f, 0}, {1, 0, 0}, 20));
    EXPECT_FALSE(world.raycast({4.5f, 0.5f, 0}, {1, 0, 0}, 20, {kAllLayers, TriggerHits::Skip, &post}));
}

TEST_F(QueriesTest, CastsRefuseRaysTheyCannotTrace) {
    struct Case {
        const char* what;
        std::function<void()> cast;
        const char* message;
    };
    const Case cases[] = {
        {"nan origin", [&] { world.raycast({NAN, 0, 0}, {0, -1, 0}, 1); }, "Physics.raycast: the origin must be finite numbers, got [nan, 0, 0]"},
        {"no direction", [&] { world.raycast({0, 1, 0}, {0, 0, 0}, 1); }, "the direction must be finite and not zero, got [0, 0, 0]"},
        {"negative reach", [&] { world.raycast({0, 1, 0}, {0, -1, 0}, -1); }, "the distance must be 0 or more, got -1"},
        {"zero radius", [&] { world.sphereCast({0, 1, 0}, 0, {0, -1, 0}, 1); }, "Physics.sphereCast: the radius must be above 0, got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.cast();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

class TerrainQueriesTest : public PhysicsFixture {};

TEST_F(TerrainQueriesTest, RaysMeetTheHeightfieldOnTheTrianglesTheTerrainMeshDraws) {
    // Rough, high and placed off the origin and turned: any slip in centring, scale, row order or the
    // diagonal that splits each cell shows as a height off the grid's own triangles.
    const int columns = 17, rows = 13;
    std::vector<float> heights;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) heights.push_back(20 + 6 * std::sin(1.3f * static_cast<float>(c) + 0.9f * static_cast<float>(r * r)));
    auto grid = HeightGrid::make(48, 36, columns, rows, heights);
    Entity& terrain = engine.createEntity("Terrain");
    terrain.transform().setPosition({7, -3, 2});
    terrain.transform().setEulerAngles({0, 30, 0});
    terrain.addComponent<Collider>().setHeightfield(grid);
    run(1);
    int checked = 0;
    for (float x = -23; x < 23; x += 1.37f)
        for (float z = -17; z < 17; z += 1.91f) {
            Vec3 above = terrain.transform().transformPoint({x, 100, z});
            auto hit = world.raycast(above, {0, -1, 0}, 200);
            ASSERT_TRUE(hit) << x << ", " << z;
            Vec3 local = terrain.transform().inverseTransformPoint(hit->point);
            ASSERT_NEAR(local.y, grid->surfaceHeight(x, z), 2e-3f) << x << ", " << z;
            ++checked;
        }
    EXPECT_GT(checked, 500);
}

TEST_F(TerrainQueriesTest, ATerrainsSurfaceMapSaysWhereTheMudIs) {
    auto grid = HeightGrid::make(40, 40, 5, 5, std::vector<float>(25, 0));
    Entity& terrain = engine.createEntity("Terrain");
    auto& collider = terrain.addComponent<Collider>();
    collider.setHeightfield(grid);
    collider.setSurface(GroundSurface::Grass);
    // Two columns, two rows: mud at -x -z, sand at +x +z.
    collider.setSurfaceMap(SurfaceMap::make(2, 2, {GroundSurface::Mud, GroundSurface::Grass, GroundSurface::Dirt, GroundSurface::Sand}));
    run(1);
    auto surfaceUnder = [&](float x, float z) { return world.raycast({x, 10, z}, {0, -1, 0}, 20)->surface; };
    EXPECT_EQ(surfaceUnder(-5, -5), GroundSurface::Mud);
    EXPECT_EQ(surfaceUnder(5, -5), GroundSurface::Grass);
    EXPECT_EQ(surfaceUnder(-5, 5), GroundSurface::Dirt);
    EXPECT_EQ(surfaceUnder(5, 5), GroundSurface::Sand);
    collider.setSurfaceMap(nullptr);
    EXPECT_EQ(surfaceUnder(-5, -5), GroundSurface::Grass);
}

}  // namespace
