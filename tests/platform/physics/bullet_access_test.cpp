// What the platform libraries that build on Bullet (the vehicle package) get: an entity's Bullet body and
// notice before it goes, wheel rays that pass through triggers, and the ground surface under a wheel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics_fixture.h"
#include "platform/physics/contact_raycaster.h"

namespace {

using namespace engine;

class BulletAccessTest : public PhysicsFixture {};

TEST_F(BulletAccessTest, AnEntitysBodyIsThereWhileItsRigidBodyIsAndItsEndIsAnnounced) {
    ground();
    Entity& car = crate("Car", {0, 2, 0}, {2, 1, 4}, 1200);
    EXPECT_EQ(world.rigidBodyOf(car), nullptr);  // made by the first step
    world.syncScenes();
    btRigidBody* body = world.rigidBodyOf(car);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(1 / body->getInvMass(), 1200);
    EXPECT_EQ(world.rigidBodyOf(*engine.findWithTag("Ground")), nullptr);

    std::vector<btRigidBody*> removed;
    Entity& driver = engine.createEntity("Driver");
    world.onBodyRemoved(driver.addComponent<ContactLog>(), [&](btRigidBody& gone) { removed.push_back(&gone); });
    car.getComponent<Collider>()->setSize({2, 1.2f, 4});
    car.getComponent<RigidBody>()->setKinematic(true);
    run(1);
    EXPECT_EQ(world.rigidBodyOf(car), body);  // a new shape and kind, the same body
    car.setActive(false);
    run(1);
    EXPECT_THAT(removed, testing::ElementsAre(body));
    EXPECT_EQ(world.rigidBodyOf(car), nullptr);

    // Once the listener's owner is gone, it is not called.
    engine.destroy(driver);
    car.setActive(true);
    run(1);
    car.setActive(false);
    run(1);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(BulletAccessTest, WheelRaysPassThroughTriggersAndTheChassisAndFindTheSurface) {
    ground().getComponent<Collider>()->setSurface(GroundSurface::Mud);
    triggerBox("Gate", {0, 0.5f, 0}, {4, 0.1f, 4});
    Entity& car = crate("Car", {0, 1.5f, 0}, {2, 1, 4});
    world.syncScenes();
    const btVector3 from(0, 1.5f, 0), to(0, -1, 0);  // from inside the chassis, down through the gate
    btVehicleRaycaster::btVehicleRaycasterResult result;

    btDefaultVehicleRaycaster bullets(&world.dynamicsWorld());
    EXPECT_EQ(bullets.castRay(from, to, result), nullptr);  // swallowed by the gate

    ContactRaycaster wheels(world.dynamicsWorld(), world.rigidBodyOf(car));
    void* ground = wheels.castRay(from, to, result);
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0, 1e-4f);
    EXPECT_NEAR(result.m_distFraction, 1.5f / 2.5f, 1e-4f);
    ASSERT_EQ(wheels.hits().size(), 1u);
    EXPECT_EQ(PhysicsWorld::surfaceAt(*wheels.hits()[0].object, {0, 0, 0}), GroundSurface::Mud);
    wheels.clearHits();
    EXPECT_TRUE(wheels.hits().empty());
}

}  // namespace
