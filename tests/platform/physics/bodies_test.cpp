// Bodies fall and rest where they should, carry velocities both ways, are pushed by kinematic bodies, are
// made of the colliders below them, and keep their last two poses for drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace {

using namespace engine;

// Builds small scenes from the fixture's ground, crates and balls, steps the world and compares
// where things end with figures worked out by hand. Transforms go both ways: a test places or
// moves an entity through its transform, and the world writes the poses of dynamic bodies back to
// it after stepping. A physics step is 0.02 s, so run counts steps while runSeconds counts time.
// Expected values have a tolerance where the solver's stepping and contacts make them inexact.
class BodiesTest : public PhysicsFixture {};

TEST_F(BodiesTest, ABoxFallsAtGravityAndComesToRestOnTheGround) {
    ground();
    Entity& box = crate("Crate", {0, 5.5f, 0});
    auto& body = *box.getComponent<RigidBody>();
    // The crate's underside starts 5 m up and falls about 1.2 m in this time, so the ground has no
    // part in the first two checks.
    run(25);  // half a second of free fall
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(box.transform().position().y, 5.5f - 0.5f * 9.81f * 0.25f, 0.05f);
    runSeconds(3);
    // The crate is 1 m high and the ground's top is at 0, so its centre rests at 0.5.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity().length(), 0, 0.01f);
    EXPECT_NEAR(box.transform().position().x, 0, 1e-3f);
}

TEST_F(BodiesTest, BodiesRestOnAHeightfieldWhereItsGridSaysTheGroundIs) {
    // Heights from 10 to 14 with a flat top of 12 in the middle: Bullet centres a heightfield between its
    // lowest and highest heights, and the world must put it back where the grid says.
    const int n = 33;
    std::vector<float> heights;
    // Row by row, with the column running fastest.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Takes in 11 by 11 of the 33 by 33 heights, enough for both bodies to land and rest
            // on level ground.
            bool middle = std::abs(c - n / 2) < 6 && std::abs(r - n / 2) < 6;
            heights.push_back(middle ? 12 : 12 + 2 * std::sin(0.7f * static_cast<float>(c)) * std::cos(0.5f * static_cast<float>(r)));
        }
    auto grid = HeightGrid::make(64, 64, n, n, heights);
    Entity& terrain = engine.createEntity("Terrain");
    terrain.transform().setPosition({5, -2, 3});
    terrain.addComponent<Collider>().setHeightfield(grid);
    Entity& rock = ball("Rock", {6, 20, 4});
    Entity& box = crate("Crate", {3, 20, 2});
    runSeconds(4);
    // The grid's 12, less the 2 the terrain entity is lowered by, plus half the body's height,
    // gives 10.5.
    EXPECT_NEAR(rock.transform().position().y, 12 - 2 + 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().y, 12 - 2 + 0.5f, 0.02f);
}

TEST_F(BodiesTest, VelocitiesSetByScriptsMoveTheBody) {
    Entity& box = crate("Drone", {0, 10, 0});
    auto& body = *box.getComponent<RigidBody>();
    // Gravity and angular drag would change the velocities set below, and the distances checked
    // are simply velocity times one second.
    body.setUseGravity(false);
    body.setAngularDrag(0);
    body.setVelocity({3, 0, 0});
    body.setAngularVelocity({0, 1, 0});
    runSeconds(1);
    EXPECT_NEAR(box.transform().position().x, 3, 0.01f);
    EXPECT_NEAR(box.transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(box.transform().eulerAngles().y, 180 / 3.14159265f, 0.1f);  // 1 radian
    EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
}

TEST_F(BodiesTest, AKinematicBodyMovedByItsTransformPushesADynamicOneAndIsNotPushedBack) {
    ground();
    Entity& bulldozer = engine.createEntity("Bulldozer");
    bulldozer.transform().setPosition({-3, 1, 0});
    addBox(bulldozer, {2, 2, 2});
    bulldozer.addComponent<RigidBody>().setKinematic(true);
    Entity& box = crate("Crate", {0, 0.5f, 0});
    // Lets the crate settle before the blade reaches it.
    run(10);
    for (int i = 1; i <= 100; ++i) {
        bulldozer.transform().setPosition({-3 + 0.05f * static_cast<float>(i), 1, 0});
        run(1);
        // Checked after each step: the world must leave a kinematic body exactly where its
        // transform put it, even while it pushes.
        ASSERT_FLOAT_EQ(bulldozer.transform().position().x, -3 + 0.05f * static_cast<float>(i));
    }
    // The velocity comes from the movement: 0.05 m in a step of 0.02 s is 2.5 m/s.
    EXPECT_NEAR(bulldozer.getComponent<RigidBody>()->velocity().x, 2.5f, 0.01f);
    EXPECT_GT(box.transform().position().x, 2 + 1 + 0.5f - 0.05f);  // in front of the blade, which ends at x = 3
}

TEST_F(BodiesTest, TheCollidersOfChildrenArePartsOfTheBodyAbove) {
    ground();
    Entity& cart = engine.createEntity("Cart");
    cart.transform().setPosition({0, 4, 0});
    addBox(cart, {1, 1, 1});
    cart.addComponent<RigidBody>().setMass(10);
    // Has a collider but no rigid body of its own, so its shape joins the cart's body.
    Entity& keel = engine.createEntity("Keel", &cart.transform());
    keel.transform().setLocalPosition({0, -1, 0});
    addBox(keel, {3, 1, 3});  // a wide foot, so the cart stands on it
    runSeconds(3);
    // The keel's centre is 1 m below the cart's and its underside another 0.5 m, so the cart
    // stands at 1.5.
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(keel.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodiesTest, ALowCentreOfMassRightsATallBoxThatWouldOtherwiseTopple) {
    ground();
    auto drop = [&](const std::string& name, float x, Vec3 centerOfMass) {
        // At 20 degrees the lowest corner of a 4 m post is 2 cos 20 + 0.5 sin 20 = 2.05 m below
        // its centre, so it starts just touching the ground.
        Entity& post = crate(name, {x, 2.05f, 0}, {1, 4, 1});
        post.transform().setEulerAngles({0, 0, 20});
        // With the mass in the middle, 2 m above the foot, the post tips over beyond atan(0.5 /
        // 2), about 14 degrees. Lowered by 1.9 m it is 0.1 m above the foot, and the limit is near
        // 79 degrees, so 20 is past the one and well within the other.
        post.getComponent<RigidBody>()->setCenterOfMass(centerOfMass);
        return &post;
    };
    // The two stand 10 m apart, so a falling post cannot hit the other.
    Entity* plain = drop("Plain", -5, {});
    Entity* weighted = drop("Weighted", 5, {0, -1.9f, 0});
    runSeconds(5);
    EXPECT_LT(plain->transform().up().y, 0.1f);      // lying on its side
    EXPECT_GT(weighted->transform().up().y, 0.999f);  // standing
}

TEST_F(BodiesTest, PreviousAndCurrentPosesFollowTheStepsAndATeleportDoesNotSlide) {
    ground();
    Entity& box = crate("Crate", {0, 10, 0});
    auto& body = *box.getComponent<RigidBody>();
    run(10);
    // The body is falling, so the older pose is the higher one.
    EXPECT_GT(body.previousPose().position.y, body.currentPose().position.y);
    EXPECT_EQ(body.currentPose().position, box.transform().position());
    float middle = (body.previousPose().position.y + body.currentPose().position.y) / 2;
    EXPECT_NEAR(body.interpolatedPose(0.5f).position.y, middle, 1e-5f);

    // Setting the transform of a dynamic body between steps is a teleport. Both poses must move to
    // the new place, or drawing between them would sweep the crate across 10 m.
    box.transform().setPosition({10, 3, 0});
    run(1);
    EXPECT_NEAR(box.transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(body.previousPose().position.x, 10, 1e-4f);
    EXPECT_LT(body.velocity().y, -1);  // a teleport keeps the velocity
    runSeconds(3);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodiesTest, LayersThatDoNotMeetPassThroughEachOther) {
    ground();
    Entity& ghost = ball("Ghost", {-2, 3, 0});
    ghost.getComponent<Collider>()->setLayer(3);
    Entity& solid = ball("Solid", {2, 3, 0});
    solid.getComponent<Collider>()->setLayer(4);
    // Layer 0 is the ground's. The pair has no order: the last check asks for it the other way
    // round.
    world.layers().setMeet(0, 3, false);
    runSeconds(2);
    // Two seconds of free fall are nearly 20 m, so the ghost is far below the ground by now.
    EXPECT_LT(ghost.transform().position().y, -5);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
    EXPECT_FALSE(world.layers().meet(3, 0));
}

TEST_F(BodiesTest, WhatOnlyTheCameraSeesStopsNoBodyAndOnlyCastsThatAskForItMeetIt) {
    ground();
    Entity& crown = engine.createEntity("Crown");
    crown.transform().setPosition({0, 2, 0});
    auto& shape = crown.addComponent<Collider>();
    shape.setSize({4, 1, 4});
    shape.setLayer(kCameraLayer);
    Entity& falling = ball("Falling", {0, 4, 0});
    runSeconds(2);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.02f) << "through the crown onto the ground";
    // At x = 1.5 the ray goes down through the crown, which reaches to x = 2, and misses the ball
    // at 0. It still reports the ground, as a cast with no filter leaves the camera layer out.
    const auto seen = world.raycast({1.5f, 6, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->entity->name(), "Ground");
    // Naming all layers in the filter brings the camera layer in, and the crown is then the first
    // thing met.
    const auto camera = world.sphereCast({1.5f, 6, 0}, 0.3f, {0, -1, 0}, 10, {kAllLayers, TriggerHits::Skip});
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->entity.get(), &crown);
    for (int layer = 0; layer < Collider::kLayerCount; ++layer) EXPECT_FALSE(world.layers().meet(kCameraLayer, layer));
}

}  // namespace
