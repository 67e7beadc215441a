// The speed value caps the speed: lowered below the car's speed it slows the car smoothly, to rest when
// it is near 0. An axis that is not a number counts as none; a speed value that is not one is refused.
#include <gmock/gmock.h>

#include <limits>

#include "proving_ground_fixture.h"

namespace {

using testing::HasSubstr;

class SpeedCapTest : public ProvingGroundFixture {};

TEST_F(SpeedCapTest, ACapNearZeroBringsAMovingCarSmoothlyToRestAndHoldsItThere) {
    load(0);
    EXPECT_FLOAT_EQ(controller().speedValue(), catalog.design(0).handling.maxSpeed);
    placeAt("Start");
    ASSERT_TRUE(driveUpTo(60));
    controller().setSpeedValue(0.01f);
    float last = speed(), hardest = 0;
    const double took = runUntil(10, [&] {
        hardest = std::max(hardest, (last - speed()) / 3.6f / static_cast<float>(kStep));
        last = speed();
        return speed() < 0.3f;
    });
    ASSERT_GT(took, 0);
    EXPECT_GT(took, 2.5) << "gently, not in a jolt";
    EXPECT_LT(hardest, 7) << "m/s^2 at the hardest";
    // The throttle is still down; the car stays put.
    runSeconds(3);
    EXPECT_LT(speed(), 0.3f);
    EXPECT_EQ(controller().gear(), 1) << "no creeping off in reverse either";
}

TEST_F(SpeedCapTest, ACapBelowTopSpeedHoldsTheCarAtIt) {
    load(2);
    placeAt("Start");
    controller().setSpeedValue(40);
    axes(0, 1);
    runSeconds(8);
    EXPECT_NEAR(speed(), 40, 3);
}

class BadInputTest : public ProvingGroundFixture {};

TEST_F(BadInputTest, AnAxisThatIsNotANumberCountsAsZero) {
    load(0);
    placeAt("Start");
    axes(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    runSeconds(2);
    EXPECT_LT(speed(), 0.5f);
    EXPECT_FLOAT_EQ(controller().steerDegrees(), 0);
    EXPECT_THAT(errors, testing::IsEmpty());
    // Values past the ends are the ends.
    axes(0, 7);
    EXPECT_TRUE(driveUpTo(30, 8));
}

TEST_F(BadInputTest, ASpeedValueThatIsNotANumberOrBelowZeroIsRefusedAndTheCapStays) {
    load(0);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
        try {
            controller().setSpeedValue(bad);
            ADD_FAILURE() << "took " << bad;
        } catch (const engine::EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr("CarController on 'PlayerCar': the speed value must be 0 or more km/h"));
        }
    }
    EXPECT_FLOAT_EQ(controller().speedValue(), catalog.design(0).handling.maxSpeed);
}

TEST_F(BadInputTest, AnUnknownVehiclePreferenceBringsTheFirstVehicleWithAWarning) {
    std::vector<std::string> warnings;
    engine.log().addSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    });
    load(9);
    EXPECT_FLOAT_EQ(car().requireComponent<engine::RigidBody>().mass(), catalog.design(0).handling.mass);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("there is no vehicle 9"));
}

}  // namespace
