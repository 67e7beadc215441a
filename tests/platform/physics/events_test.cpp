// Trigger and collision events reach the scripts of both sides once per contact, after the step, and stay
// balanced when entities are deactivated or destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Attaches a log script to the entities of a scene, steps it and compares the exact list of lines
// that each logged entity heard. An exact match checks order and count together, so a repeated or
// a lost event fails the test. The scenes cover falling, kinematic and unmoving objects, then
// entities that are deactivated or destroyed while inside a trigger. The last one has a body whose
// collider sits on a child.
class EventsTest : public PhysicsFixture {
protected:
    ContactLog& logOn(Entity& e) { return e.addComponent<ContactLog>(); }
};

TEST_F(EventsTest, ABallFallingThroughATriggerOntoTheGroundIsReportedOnceToBothSides) {
    ContactLog& groundLog = logOn(ground());
    Entity& gate = triggerBox("Gate", {0, 3, 0}, {4, 1, 4});
    gate.setTag("Checkpoint");
    ContactLog& gateLog = logOn(gate);
    Entity& rock = ball("Rock", {0, 6, 0});
    rock.setTag("PlayerCar");
    ContactLog& rockLog = logOn(rock);
    runSeconds(4);  // falls through the gate, lands, rests
    EXPECT_THAT(gateLog.lines, ElementsAre("enter Rock PlayerCar", "exit Rock PlayerCar"));
    // The gate spans y 2.5 to 3.5 and the resting ball reaches only to y = 1, so the exit comes
    // before the hit.
    EXPECT_THAT(rockLog.lines, ElementsAre("enter Gate Checkpoint", "exit Gate Checkpoint", "hit Ground Ground"));
    EXPECT_THAT(groundLog.lines, ElementsAre("hit Rock PlayerCar"));
    // A fall of 5.5 m at about 10 m/s on 1 kg, pushed out along the ground's normal.
    EXPECT_NEAR(rockLog.impulses.at(0), 10, 3);
    EXPECT_NEAR(rockLog.normals.at(0).y, 1, 1e-3f);
    // The two sides get opposite normals, each pointing from the other object towards the one that
    // hears the event.
    EXPECT_NEAR(groundLog.normals.at(0).y, -1, 1e-3f);
}

TEST_F(EventsTest, AKinematicBodyMovedThroughATriggerEntersAndLeavesOnce) {
    ContactLog& gateLog = logOn(triggerBox("Gate", {0, 1, 0}, {1, 2, 4}));
    Entity& lift = engine.createEntity("Lift");
    addBox(lift, {1, 1, 1});
    lift.addComponent<RigidBody>().setKinematic(true);
    ContactLog& liftLog = logOn(lift);
    // Moves from x = -3 to 3 in steps of 0.1. The boxes overlap between about x = -1 and 1, some
    // 20 steps, which must still give a single enter.
    for (int i = 0; i <= 60; ++i) {
        lift.transform().setPosition({-3 + 0.1f * static_cast<float>(i), 1, 0});
        run(1);
    }
    EXPECT_THAT(gateLog.lines, ElementsAre("enter Lift Untagged", "exit Lift Untagged"));
    EXPECT_THAT(liftLog.lines, ElementsAre("enter Gate Untagged", "exit Gate Untagged"));
}

TEST_F(EventsTest, NothingFiresBetweenObjectsThatDoNotMove) {
    ContactLog& groundLog = logOn(ground());
    // Ground, gate and wall all overlap one another, yet none has a rigid body, so no pair may
    // report anything.
    ContactLog& gateLog = logOn(triggerBox("Gate", {0, 0, 0}, {4, 4, 4}));  // half in the ground
    Entity& wall = engine.createEntity("Wall");
    wall.transform().setPosition({0, 0.5f, 0});
    addBox(wall, {1, 2, 1});
    ContactLog& wallLog = logOn(wall);
    run(20);
    EXPECT_THAT(groundLog.lines, IsEmpty());
    EXPECT_THAT(gateLog.lines, IsEmpty());
    EXPECT_THAT(wallLog.lines, IsEmpty());
}

TEST_F(EventsTest, ABodyDeactivatedInsideATriggerLeavesItAndEntersAgainWhenBack) {
    ground();
    ContactLog& zoneLog = logOn(triggerBox("Zone", {0, 1, 0}, {6, 2, 6}));
    Entity& rock = ball("Rock", {0, 0.5f, 0});
    run(5);
    // Deactivating counts as leaving: the zone hears an exit, and a fresh enter once the rock is
    // back.
    rock.setActive(false);
    run(5);
    rock.setActive(true);
    run(5);
    EXPECT_THAT(zoneLog.lines, ElementsAre("enter Rock Untagged", "exit Rock Untagged", "enter Rock Untagged"));
}

TEST_F(EventsTest, ABodyDestroyedInsideATriggerEndsInSilenceAndADestroyingHandlerIsSafe) {
    ground();
    Entity& zone = triggerBox("Zone", {0, 1, 0}, {6, 2, 6});
    ContactLog& zoneLog = logOn(zone);
    Entity& rock = ball("Rock", {0, 0.5f, 0});
    run(5);
    // Unlike deactivation, destruction sends no exit, so a script that counts enters and exits
    // cannot rely on one here.
    engine.destroy(rock);
    run(5);
    EXPECT_THAT(zoneLog.lines, ElementsAre("enter Rock Untagged"));

    // A checkpoint that destroys what enters it, at once, from inside the delivery.
    struct Crusher : SceneScript {
        void onTriggerEnter(const TriggerEvent& e) override { engine().destroyNow(*e.other); }
    };
    zone.addComponent<Crusher>();
    // A Ref turns false when its entity is gone, so the check below never touches a destroyed
    // object.
    Ref<Entity> second = ball("Second", {0, 3, 0});
    // The ball's underside has 0.5 m to fall to the zone's top, about 0.32 s or 16 steps, so 30
    // are enough.
    run(30);
    EXPECT_FALSE(second);
    // The log still gets its line for Second although another script on the same zone destroys it
    // during that delivery.
    EXPECT_THAT(zoneLog.lines, ElementsAre("enter Rock Untagged", "enter Second Untagged"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(EventsTest, APartOfABodyIsReportedWithItsOwnEntityToItAndToTheBody) {
    ContactLog& gateLog = logOn(triggerBox("Gate", {0, 3, 0}, {4, 1, 4}));
    Entity& car = engine.createEntity("Car");
    car.setTag("PlayerCar");
    car.transform().setPosition({0, 6, 0});
    // The car has the body but no collider; the shell below has the only one.
    car.addComponent<RigidBody>();
    ContactLog& carLog = logOn(car);
    Entity& shell = engine.createEntity("Shell", &car.transform());
    shell.setTag("PlayerCar");
    addBox(shell, {1, 0.5f, 2});
    ContactLog& shellLog = logOn(shell);
    runSeconds(2);
    // Both carry the same tag, so the name is what shows that the gate is told of the shell, and
    // only once, not again for the car.
    EXPECT_THAT(gateLog.lines, ElementsAre("enter Shell PlayerCar", "exit Shell PlayerCar"));
    EXPECT_THAT(shellLog.lines, ElementsAre("enter Gate Untagged", "exit Gate Untagged"));
    EXPECT_THAT(carLog.lines, ElementsAre("enter Gate Untagged", "exit Gate Untagged"));
}

}  // namespace
