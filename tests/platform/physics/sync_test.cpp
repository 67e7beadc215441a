// The world follows the scenes: what is deactivated, disabled or destroyed leaves it, what comes back
// returns, and changed colliders, kinds and hierarchies are rebuilt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "physics_fixture.h"

namespace {

using namespace engine;

// Changes entities, colliders and transforms between simulation runs, then looks at the physics
// world by counting Bullet's collision objects, by reading where bodies came to rest or by casting
// rays. After each change the tests run the simulation before they look. The object count covers
// the ground and the balls too, so its expected values are totals.
class SyncTest : public PhysicsFixture {
protected:
    int objects() const { return world.dynamicsWorld().getNumCollisionObjects(); }
};

TEST_F(SyncTest, ABallOnAPlatformFallsWhenThePlatformIsDeactivatedDisabledOrDestroyed) {
    ground();
    auto platformAt = [&](float x) {
        Entity& platform = engine.createEntity("Platform");
        platform.transform().setPosition({x, 3, 0});
        addBox(platform, {2, 0.2f, 2});
        ball("Ball", {x, 3.6f, 0});
        return &platform;
    };
    Entity* deactivated = platformAt(-6);
    Entity* disabled = platformAt(0);
    Entity* destroyed = platformAt(6);
    runSeconds(3);  // every ball asleep on its platform
    // Seven is the ground, three platforms and three balls.
    ASSERT_EQ(objects(), 7);
    deactivated->setActive(false);
    disabled->getComponent<Collider>()->setEnabled(false);
    engine.destroy(*destroyed);
    runSeconds(2);
    // Only the three platforms are gone, 7 - 3 = 4. The balls were at rest, so they fall only if
    // losing their support wakes them.
    EXPECT_EQ(objects(), 4);
    int onTheGround = 0;
    for (Entity* e : engine.findAllWithTag("Untagged")) onTheGround += e->name() == "Ball" && std::abs(e->transform().position().y - 0.5f) < 0.02f;
    EXPECT_EQ(onTheGround, 3);

    deactivated->setActive(true);
    disabled->getComponent<Collider>()->setEnabled(true);
    run(1);
    // Two platforms return and the destroyed one does not: 4 + 2 = 6.
    EXPECT_EQ(objects(), 6);
}

TEST_F(SyncTest, ChangedCollidersKindsAndHierarchiesAreRebuilt) {
    ground();
    Entity& pillar = crate("Pillar", {-4, 0.5f, 0});
    Entity& hanging = crate("Hanging", {0, 5, 0});
    hanging.getComponent<RigidBody>()->setKinematic(true);
    Entity& cart = crate("Cart", {4, 10, 0});  // still falling when it gets its leg
    Entity& leg = engine.createEntity("Leg");
    leg.transform().setPosition({10, 10, 10});
    addBox(leg, {1, 1, 1});
    runSeconds(1);
    EXPECT_NEAR(hanging.transform().position().y, 5, 1e-5f);

    // Growing to 3 high around a centre at 0.5 puts the pillar's bottom at -1, so it has to be
    // pushed up until its centre is at 1.5.
    pillar.getComponent<Collider>()->setSize({1, 3, 1});
    hanging.getComponent<RigidBody>()->setKinematic(false);
    leg.transform().setParent(&cart.transform(), false);
    leg.transform().setLocalPosition({0, -1, 0});  // now a part of the cart, below it
    runSeconds(3);
    EXPECT_NEAR(pillar.transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(hanging.transform().position().y, 0.5f, 0.02f);
    // The leg's centre is 1 below the cart's and its bottom 0.5 lower still, so the cart rests at
    // 1.5. Without the leg it would rest at 0.5.
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.02f);
}

TEST_F(SyncTest, AStaticColliderMovedByItsTransformIsWhereTheTransformSays) {
    ground();
    Entity& wall = engine.createEntity("Wall");
    addBox(wall, {1, 4, 1});
    wall.transform().setPosition({0, 2, 0});
    run(1);
    EXPECT_TRUE(world.raycast({-5, 1, 0}, {1, 0, 0}, 10));
    wall.transform().setPosition({0, 2, 8});
    run(1);
    EXPECT_FALSE(world.raycast({-5, 1, 0}, {1, 0, 0}, 10));
    EXPECT_TRUE(world.raycast({-5, 1, 8}, {1, 0, 0}, 10));
}

}  // namespace
