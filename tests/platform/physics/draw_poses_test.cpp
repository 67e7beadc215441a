// Between physics steps a moving body is drawn between its last two poses, and what rides on it goes with
// it, while its transform keeps the step's pose for game logic; a body sent somewhere by a script is drawn
// there at once.
#include <gmock/gmock.h>

#include "platform/engine/drawn_placement.h"
#include "platform/physics/physics_fixture.h"

namespace {

using namespace engine;

MATCHER_P(Near, expected, "") { return Vec3::distance(arg, expected) < 1e-4f; }
MATCHER_P(Turned, expected, "") {
    return Vec3::distance(arg * Vec3::forward(), expected * Vec3::forward()) < 1e-4f &&
           Vec3::distance(arg * Vec3::up(), expected * Vec3::up()) < 1e-4f;
}

class DrawPosesTest : public PhysicsFixture {
protected:
    // A weightless box gliding along +x at 10 m/s and turning about the vertical at 1 rad/s.
    Entity& glider() {
        Entity& e = crate("Glider", {0, 5, 0});
        auto& body = *e.getComponent<RigidBody>();
        body.setUseGravity(false);
        body.setAngularDrag(0);
        body.setVelocity({10, 0, 0});
        body.setAngularVelocity({0, 1, 0});
        return e;
    }
    DrawnPlacement drawn() { return DrawnPlacement::of(engine.services()); }
    // The rest of a step as a frame of its own: the clock is then `fraction` of a step past the last one.
    void runPartOfAStep(double fraction) { engine.step(kStep * fraction); }
};

TEST_F(DrawPosesTest, AMovingBodyAndWhatRidesOnItAreDrawnBetweenTheLastTwoSteps) {
    Entity& body = glider();
    Entity& wheel = engine.createEntity("Wheel", &body.transform());
    wheel.transform().setLocalPosition({1, -0.5f, 2});
    wheel.transform().setLocalEulerAngles({0, 0, 30});
    Entity& hub = engine.createEntity("Hub", &wheel.transform());
    hub.transform().setLocalPosition({0.2f, 0, 0});
    run(10);
    runPartOfAStep(0.5);

    const auto& rigid = *body.getComponent<RigidBody>();
    const BodyPose middle = BodyPose::lerp(rigid.previousPose(), rigid.currentPose(), 0.5f);
    ASSERT_GT(Vec3::distance(rigid.previousPose().position, rigid.currentPose().position), 0.19f);
    EXPECT_EQ(body.transform().position(), rigid.currentPose().position);  // game logic sees the step
    const DrawnPlacement placement = drawn();
    EXPECT_THAT(placement.position(body.transform()), Near(middle.position));
    EXPECT_THAT(placement.rotation(body.transform()), Turned(middle.rotation));
    // The wheel and its hub keep their offsets from the drawn body, as the transforms nest them.
    const Vec3 wheelAt = middle.position + middle.rotation * wheel.transform().localPosition();
    const Quat wheelTurn = middle.rotation * wheel.transform().localRotation();
    EXPECT_THAT(placement.position(wheel.transform()), Near(wheelAt));
    EXPECT_THAT(placement.rotation(wheel.transform()), Turned(wheelTurn));
    EXPECT_THAT(placement.position(hub.transform()), Near(wheelAt + wheelTurn * hub.transform().localPosition()));
}

TEST_F(DrawPosesTest, ABodySentSomewhereByAScriptIsDrawnThereAtOnceAndSlidesFromNowhereElse) {
    Entity& body = glider();
    run(10);
    runPartOfAStep(0.5);
    body.transform().setPosition({50, 5, 0});
    EXPECT_EQ(drawn().shiftOf(body), nullptr);  // drawn where the transform says: where it was sent

    runPartOfAStep(0.5);  // the step from there, and the clock just past it
    EXPECT_NEAR(drawn().position(body.transform()).x, 50, 1e-3f);
    runPartOfAStep(0.5);  // half way on to the next
    EXPECT_NEAR(drawn().position(body.transform()).x, 50.1f, 1e-3f);
}

TEST_F(DrawPosesTest, WhatDoesNotMoveInStepsIsDrawnWhereItsTransformSays) {
    ground();
    crate("Resting", {0, 0.5f, 0});
    Entity& pushed = crate("Pushed", {5, 0.5f, 0});
    pushed.getComponent<RigidBody>()->setKinematic(true);
    Entity& wall = engine.createEntity("Wall");
    addBox(wall, {1, 1, 1});
    runSeconds(4);  // long enough for the crate to fall asleep
    for (int i = 0; i < 3; ++i) {
        pushed.transform().translate({0.1f, 0, 0});
        run(1);
    }
    runPartOfAStep(0.5);
    const DrawnPlacement placement = drawn();
    EXPECT_TRUE(placement.empty()) << "resting, kinematic and static things are drawn as they stand";
}

}  // namespace
