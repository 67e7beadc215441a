// A drive through the gate is one enter and one exit on both sides; a car on its roof is put back on its
// wheels, by itself after a few seconds or at once by the key.
#include <gmock/gmock.h>

#include "platform/engine/scene.h"
#include "proving_ground/trigger_counter.h"
#include "proving_ground_fixture.h"

namespace {

// Runs the car through the physics scene and reads the outcome from trigger counters or from the
// car's own attitude. The gate test compares the counters on both entities that meet. The righting
// tests tip the car over after placeAt, since placeAt sets it upright, then let it settle before
// checking how often it was righted.
class GateTest : public ProvingGroundFixture {};

TEST_F(GateTest, DrivingThroughTheGateIsOneEnterAndOneExitForTheGateAndTheCar) {
    load(0);
    placeAt("Gate");
    auto& gate = engine.findWithTag("Gate")->requireComponent<game::TriggerCounter>();
    auto& side = car().requireComponent<game::TriggerCounter>();
    axes(0, 0.6f);
    // A timeout returns -1 and fails here. The extra second afterwards leaves time for a late or
    // repeated trigger event to show in the counts.
    ASSERT_GT(runUntil(20, [&] { return position().z > 95; }), 0);
    runSeconds(1);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(gate.exits, 1);
    EXPECT_EQ(gate.lastOther, "PlayerCar");
    EXPECT_EQ(side.enters, 1);
    EXPECT_EQ(side.exits, 1);
    EXPECT_EQ(side.lastOther, "Gate");
}

class RightingTest : public ProvingGroundFixture {
protected:
    // The cosine of the tilt: 1 on the wheels, 0 on a side, -1 on the roof. The 0.98 asked for
    // below allows about 11 degrees.
    float uprightness() { return engine::Vec3::dot(car().transform().up(), engine::Vec3::up()); }
    void flipOntoRoof() {
        // The lift leaves room to turn over, as the car is already falling during the half second
        // placeAt runs.
        placeAt("Start", 30, {0, 3, 0});
        car().transform().setEulerAngles({0, 30, 180});
        run(1);
        runSeconds(1.5);
    }
};

TEST_F(RightingTest, ACarLeftOnItsRoofIsBackOnItsWheelsAfterAFewSeconds) {
    load(0);
    flipOntoRoof();
    ASSERT_LT(uprightness(), -0.9f) << "on its roof";
    // The settling time must stay shorter than the automatic righting delay, or the count would no
    // longer be 0 here.
    EXPECT_EQ(controller().timesRighted(), 0);
    runSeconds(engine::CarController::kAutoRightSeconds + 1);
    EXPECT_EQ(controller().timesRighted(), 1);
    runSeconds(1.5);
    EXPECT_GT(uprightness(), 0.98f);
    EXPECT_NEAR(car().transform().eulerAngles().y, 30, 2) << "facing the way it faced";
    EXPECT_NEAR(position().x, 0, 0.5);
    EXPECT_NEAR(position().y, 0, 0.1) << "on the ground";
    // And it drives away.
    EXPECT_TRUE(driveUpTo(20, 6));
}

TEST_F(RightingTest, TheRightKeyRightsACarOnItsSideAtOnceButNotOneOnItsWheels) {
    load(4);
    // On its wheels the car must ignore the key.
    engine.input().tap(std::string(engine::CarController::kRightAction));
    run(3);
    EXPECT_EQ(controller().timesRighted(), 0);
    placeAt("Start", 0, {0, 1.2f, 0});
    car().transform().setEulerAngles({0, 0, 90});
    run(1);
    runSeconds(1.5);
    ASSERT_LT(std::fabs(uprightness()), 0.3f) << "on its side";
    engine.input().tap(std::string(engine::CarController::kRightAction));
    run(3);
    EXPECT_EQ(controller().timesRighted(), 1);
    runSeconds(1);
    EXPECT_GT(uprightness(), 0.98f);
}

}  // namespace
