// Each vehicle pulls away on flat dirt in a time its engine and grip make plausible, faster with all
// wheels driving than with the front ones alone, and stops again under the brakes.
#include <gmock/gmock.h>

#include "proving_ground_fixture.h"

namespace {

class AccelerationTest : public ProvingGroundFixture, public testing::WithParamInterface<int> {};

struct Pull {
    double front[2];  // seconds from 0 to 50 km/h with front-wheel drive, at least and at most
    double all[2];    // with all-wheel drive
};

// Front-wheel drive spins its wheels on dirt; all-wheel drive puts the engine down. The rally car is the
// quick one; the hatch, with the least power, the slowest once all its wheels drive.
const Pull kPulls[ProvingGroundFixture::kVehicles] = {
    {{3.6, 6.8}, {2.0, 3.8}},  // truck
    {{3.4, 7.5}, {2.2, 4.2}},  // hatch
    {{3.0, 5.6}, {1.6, 3.2}},  // rally
    {{3.3, 6.5}, {2.0, 3.8}},  // suv
    {{3.3, 6.5}, {1.9, 3.6}},  // buggy
};

double zeroToFifty(ProvingGroundFixture& f, ProvingGroundFixture::DriveMode mode) {
    f.placeAt("Start");
    f.controller().setDriveMode(mode);
    f.axes(0, 1);
    return f.runUntil(15, [&] { return f.speed() >= 50; });
}

TEST_P(AccelerationTest, ZeroToFiftyOnFlatDirtTakesAPlausibleTime) {
    const int vehicle = GetParam();
    load(vehicle);
    const Pull& pull = kPulls[vehicle];
    const double front = zeroToFifty(*this, DriveMode::Front);
    EXPECT_GE(front, pull.front[0]);
    EXPECT_LE(front, pull.front[1]);
    const double all = zeroToFifty(*this, DriveMode::All);
    EXPECT_GE(all, pull.all[0]);
    EXPECT_LE(all, pull.all[1]);
    // It went straight: the tyres pull evenly.
    EXPECT_NEAR(position().x, 0, 1.5);
    EXPECT_THAT(errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachVehicle, AccelerationTest, testing::Range(0, ProvingGroundFixture::kVehicles),
                         [](const testing::TestParamInfo<int>& info) { return std::string(ProvingGroundFixture::kNames[info.param]); });

class BrakingTest : public ProvingGroundFixture {};

TEST_F(BrakingTest, FromFiftyTheBrakesStopTheCarWithinAFewCarLengthsAndHoldIt) {
    load(0);
    placeAt("Start");
    ASSERT_TRUE(driveUpTo(50));
    const float from = position().z;
    axes(0, -1);
    const double took = runUntil(6, [&] { return speed() < 0.3f; });
    ASSERT_GT(took, 0) << "still at " << speed() << " km/h";
    EXPECT_GT(took, 1.0) << "no car stops from 50 km/h that quickly on dirt";
    const float distance = position().z - from;
    EXPECT_GT(distance, 8);
    EXPECT_LT(distance, 24);
    // Held on the brake at rest it stays put for a moment, then the gearbox goes into reverse.
    EXPECT_EQ(controller().gear(), 1);
    runSeconds(1);
    EXPECT_EQ(controller().gear(), -1);
    runSeconds(2);
    EXPECT_LT(controller().forwardSpeedKmh(), -5) << "backing up";
    axes(0, 1);
    runSeconds(2.5);
    EXPECT_EQ(controller().gear(), 1);
    EXPECT_GT(controller().forwardSpeedKmh(), 3);
}

TEST_F(BrakingTest, TheHandbrakeLocksTheRearWheelsAndTheCarSlidesToRest) {
    load(2);
    placeAt("Start");
    ASSERT_TRUE(driveUpTo(50));
    axes(0, 0);
    engine.input().press(std::string(engine::CarController::kHandbrakeAction));
    run(10);
    const auto wheels = controller().wheels();
    EXPECT_GT(wheels[2].slip, 0.5f);
    EXPECT_GT(wheels[3].slip, 0.5f);
    EXPECT_LT(wheels[0].slip, 0.2f) << "the front wheels still roll";
    EXPECT_GT(runUntil(8, [&] { return speed() < 0.3f; }), 0);
}

}  // namespace
