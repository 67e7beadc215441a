// A drive through the gate is one enter and one exit on both sides; a car on its roof is put back on its
// wheels, by itself after a few seconds or at once by the key.
#include <gmock/gmock.h>

#include <algorithm>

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

namespace {

// Sliding sideways into the kerb stone at 50 km/h trips the tall pickup and SUV over, and the right key
// puts them back on their wheels; the low hatch hops over it on its wheels.
struct KerbSlide {
    int vehicle;
    bool rolls;
};

class RolloverTest : public ProvingGroundFixture, public testing::WithParamInterface<KerbSlide> {};

TEST_P(RolloverTest, ACarSlidingSidewaysIntoTheKerbRollsIfItIsTallAndTheRightKeyPutsItBack) {
    load(GetParam().vehicle);
    placeAt("Kerb");
    car().requireComponent<engine::RigidBody>().setVelocity({50 / 3.6f, 0, 0});
    auto upright = [&] { return engine::Vec3::dot(car().transform().up(), engine::Vec3::up()); };
    float lowest = 1;
    for (int i = 0; i < 200; ++i) {
        run(1);
        lowest = std::min(lowest, upright());
    }
    if (!GetParam().rolls) {
        EXPECT_GT(lowest, 0.5f) << "it stays on its wheels";
        return;
    }
    EXPECT_LT(lowest, 0.3f) << "on its side or roof at least once";
    ASSERT_LT(upright(), 0.7f) << "it came to rest off its wheels";
    engine.input().tap(std::string(engine::CarController::kRightAction));
    run(3);
    EXPECT_EQ(controller().timesRighted(), 1) << "at once, by the key";
    runSeconds(1.5);
    EXPECT_GT(upright(), 0.95f) << "on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Kerb, RolloverTest, testing::Values(KerbSlide{0, true}, KerbSlide{3, true}, KerbSlide{1, false}),
                         [](const testing::TestParamInfo<KerbSlide>& info) {
                             return std::string(ProvingGroundFixture::kNames[info.param.vehicle]);
                         });

// A car that falls through the world (below the field's lowest ground by a margin) is put back where it
// last stood on its wheels, at rest, and drives on.
TEST_F(RightingTest, ACarFallingBelowTheWorldIsPutBackWhereItLastStood) {
    load(1);
    placeAt("Gate");
    const engine::Vec3 stood = position();
    car().transform().setPosition({stood.x, -60, stood.z + 30});
    run(2);
    EXPECT_EQ(controller().timesCaught(), 1);
    runSeconds(1);
    EXPECT_NEAR(position().x, stood.x, 0.5);
    EXPECT_NEAR(position().z, stood.z, 0.5);
    EXPECT_NEAR(position().y, stood.y, 0.2) << "on the ground";
    EXPECT_GT(uprightness(), 0.98f);
    EXPECT_TRUE(driveUpTo(20, 6));
}

}  // namespace
