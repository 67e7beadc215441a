// How each vehicle handles on the proving ground's skid pad in its start drive mode (front): the sideways
// grip on dirt and less of it on loose ground, the circles at 50 and 80 km/h at full lock, body roll you
// can see (more in the tall pickup and SUV than in the buggy), an answer to the wheel and a straightening
// without swinging back when it is let go, and a gearbox that holds its gears. The circle is its radius:
// the speed over the yaw rate.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "proving_ground/handling_probe.h"
#include "proving_ground_fixture.h"

namespace {

using engine::GroundSurface;
using game::HandlingProbe;

class HandlingTest : public ProvingGroundFixture, public testing::WithParamInterface<int> {
protected:
    HandlingProbe probe{engine};
};

float hardestRoll(HandlingProbe& probe) {
    return std::max(probe.circle(50).rollDegrees, probe.circle(80).rollDegrees);
}

TEST_P(HandlingTest, OnDirtItGripsTurnsTightlyAndLeansVisibly) {
    load(GetParam());
    const HandlingProbe::Circle c50 = probe.circle(50), c80 = probe.circle(80);
    const float grip = std::max(c50.lateralG, c80.lateralG);
    EXPECT_GE(grip, 0.75f);
    EXPECT_LE(grip, 0.95f);
    EXPECT_GT(c50.kmh, 45) << "it holds its speed round the circle";
    EXPECT_LE(c50.radius, 25);
    EXPECT_GE(c50.yawRate, 30);
    EXPECT_GT(c80.kmh, 72);
    EXPECT_LE(c80.radius, 60);
    const float roll = std::max(c50.rollDegrees, c80.rollDegrees);
    EXPECT_GE(roll, 4);
    EXPECT_LE(roll, 7);
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_P(HandlingTest, ItAnswersTheWheelAtOnceAndStraightensWithoutSwingingBackWhenLetGo) {
    load(GetParam());
    const HandlingProbe::Response r = probe.response(50);
    EXPECT_GT(r.answerSeconds, 0);
    EXPECT_LE(r.answerSeconds, 0.3f);
    EXPECT_GT(r.straightSeconds, 0);
    EXPECT_LE(r.straightSeconds, 1.5f) << "the yaw under a tenth of the circle's";
    EXPECT_LT(r.overshoot, 0.1f) << "no swing the other way";
}

TEST_P(HandlingTest, AtASteadyThrottleTheGearboxHoldsEachGear) {
    load(GetParam());
    struct Run {
        float throttle, capKmh;
        int shifts;  // at least
    };
    // Flat out and at half throttle it goes up through the gears; held by a cap between 28 and 37 km/h,
    // where the gearbox used to hunt between first and second, it keeps one gear for long stretches.
    for (const Run run : {Run{1, 0, 3}, Run{0.5f, 0, 2}, Run{1, 33, 0}, Run{0.4f, 30, 0}}) {
        const HandlingProbe::Shifts s = probe.shifts(run.throttle, 25, run.capKmh);
        SCOPED_TRACE(testing::Message() << "throttle " << run.throttle << ", capped at " << run.capKmh << " km/h");
        EXPECT_GE(s.count, run.shifts);
        EXPECT_GE(s.closestGap, 2 - HandlingProbe::kStep) << "one shift in 2 s at most";
        EXPECT_GE(s.quickestReturn, 1) << "no shift back soon after an upshift";
    }
}

// Standing on the field, on a thin patch of other ground laid over it or on the open skid pad, the
// springs come to rest: the body neither bobs nor creeps.
TEST_P(HandlingTest, AtRestTheCarStandsStillOnEveryGround) {
    load(GetParam());
    for (const char* marker : {"Start", "MudPatch", "SkidPad"}) {
        SCOPED_TRACE(marker);
        placeAt(marker);
        runSeconds(1.5);
        const engine::Vec3 settled = position();
        float highest = settled.y, lowest = settled.y;
        for (int i = 0; i < 100; ++i) {
            run(1);
            highest = std::max(highest, position().y);
            lowest = std::min(lowest, position().y);
        }
        EXPECT_LT(highest - lowest, 0.005f);
        EXPECT_LT(std::hypot(position().x - settled.x, position().z - settled.z), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(EachVehicle, HandlingTest, testing::Range(0, ProvingGroundFixture::kVehicles),
                         [](const testing::TestParamInfo<int>& info) { return std::string(ProvingGroundFixture::kNames[info.param]); });

class HandlingAcrossTest : public ProvingGroundFixture {
protected:
    HandlingProbe probe{engine};
};

// Asphalt grips more than dirt, and loose ground less, in the order the grounds have always had: sand,
// mud, then snow.
TEST_F(HandlingAcrossTest, EachGroundGripsInTheGroundsOrder) {
    for (int vehicle = 0; vehicle < kVehicles; ++vehicle) {
        load(vehicle);
        SCOPED_TRACE(kNames[vehicle]);
        float last = 10;
        for (GroundSurface ground :
             {GroundSurface::Asphalt, GroundSurface::Dirt, GroundSurface::Sand, GroundSurface::Mud, GroundSurface::Snow}) {
            probe.lay(ground);
            const float grip = std::max(probe.circle(50).lateralG, probe.circle(80).lateralG);
            EXPECT_LT(grip, last) << engine::groundSurfaceName(ground);
            last = grip;
        }
    }
}

TEST_F(HandlingAcrossTest, TheTallPickupAndSuvLeanFurtherThanTheBuggy) {
    load(4);
    const float buggy = hardestRoll(probe);
    load(0);
    EXPECT_GT(hardestRoll(probe), buggy + 0.3f) << "pickup";
    load(3);
    EXPECT_GT(hardestRoll(probe), buggy + 0.3f) << "SUV";
}

}  // namespace
