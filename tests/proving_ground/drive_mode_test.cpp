// Which wheels drive is felt: up the muddy slope all-wheel drive climbs where front-wheel drive spins,
// and under power in a turn on loose ground rear-wheel drive swings its tail out furthest.
#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>

#include "proving_ground_fixture.h"

namespace {

class DriveModeTest : public ProvingGroundFixture {
protected:
    struct Climb {
        float height = 0;    // m up the slope at the highest
        float wheelSlip = 0; // the driven wheels' mean slip on the way
    };

    // Full throttle at the foot of the muddy slope (20 %, 10 m high) for 14 s.
    Climb climbMud(DriveMode mode) {
        placeAt("MudSlope");
        controller().setDriveMode(mode);
        axes(0, 1);
        Climb climb;
        int samples = 0;
        for (int i = 0; i < 700; ++i) {
            run(1);
            const auto wheels = controller().wheels();
            const float driven = mode == DriveMode::Rear ? (wheels[2].slip + wheels[3].slip) / 2 : (wheels[0].slip + wheels[1].slip) / 2;
            climb.wheelSlip += driven;
            climb.height = std::max(climb.height, position().y);
            ++samples;
        }
        climb.wheelSlip /= static_cast<float>(samples);
        return climb;
    }

    // From 40 km/h on open dirt: full throttle and 70 % steering for 2.5 s. The largest angle (degrees)
    // between where the car points and where it goes.
    float powerSlide(DriveMode mode) {
        placeAt("OpenDirt");
        controller().setDriveMode(DriveMode::All);
        EXPECT_TRUE(driveUpTo(40));
        controller().setDriveMode(mode);
        axes(0.7f, 1);
        float widest = 0;
        for (int i = 0; i < 125; ++i) {
            run(1);
            const engine::Vec3 v = car().requireComponent<engine::RigidBody>().velocity();
            engine::Vec3 heading = car().transform().forward();
            const float across = std::atan2(heading.x * v.z - heading.z * v.x, heading.x * v.x + heading.z * v.z);
            if (std::hypot(v.x, v.z) > 3) widest = std::max(widest, std::fabs(across) * 180 / std::numbers::pi_v<float>);
        }
        axes(0, 0);
        return widest;
    }
};

TEST_F(DriveModeTest, UpTheMuddySlopeAllWheelDriveClimbsWhereFrontWheelDriveSpins) {
    load(0);
    const Climb all = climbMud(DriveMode::All);
    const Climb front = climbMud(DriveMode::Front);
    const Climb rear = climbMud(DriveMode::Rear);
    EXPECT_GT(all.height, 9.5f) << "to the top";
    EXPECT_LT(front.height, 3.5f) << "stuck near the foot";
    EXPECT_GT(front.wheelSlip, 0.8f) << "spinning its wheels";
    EXPECT_LT(rear.height, 6.5f) << "further than the front, not to the top";
    EXPECT_GT(rear.height, front.height);
    RecordProperty("mud_climb_m_all_front_rear",
                   std::to_string(all.height) + " " + std::to_string(front.height) + " " + std::to_string(rear.height));
}

TEST_F(DriveModeTest, UnderPowerOnLooseGroundRearWheelDriveYawsMost) {
    load(0);
    const float rear = powerSlide(DriveMode::Rear);
    const float all = powerSlide(DriveMode::All);
    const float front = powerSlide(DriveMode::Front);
    EXPECT_GT(rear, 15) << "the tail steps out";
    EXPECT_GT(rear, all + 5);
    EXPECT_GT(all, front);
    EXPECT_LT(front, 12) << "front-wheel drive pushes on wide";
    RecordProperty("slide_deg_rear_all_front", std::to_string(rear) + " " + std::to_string(all) + " " + std::to_string(front));
}

}  // namespace
