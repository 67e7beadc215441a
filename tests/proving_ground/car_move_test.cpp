// A script may hand the car its pedals and steering for a step instead of the player's hands: the move
// wins over the axes for that step only, a brake held at a standstill still turns into reverse, and a move
// that is not a number is refused and moves nothing. The player's hands reach the car the same way, through
// CarControl.
#include <gmock/gmock.h>

#include <limits>
#include <tuple>

#include "platform/vehicle/car_control.h"
#include "proving_ground_fixture.h"

namespace {

using testing::HasSubstr;

class CarMoveTest : public ProvingGroundFixture {
protected:
    // `steps` physics steps, each with the move handed in before it.
    void moving(int steps, float accel, float footbrake, float handbrake, float steering) {
        for (int i = 0; i < steps; ++i) {
            controller().move(accel, footbrake, handbrake, steering);
            run(1);
        }
    }
};

TEST_F(CarMoveTest, AMoveDrivesInPlaceOfTheAxesForItsStepAndTheAxesTakeOverWhenTheMovesStop) {
    load(0);
    placeAt("Start");
    axes(-1, -1);  // brake and steer left
    moving(150, 1, 1, 0, 1);
    const float moved = controller().forwardSpeedKmh();
    EXPECT_GT(moved, 20) << "3 s at full throttle";
    EXPECT_GT(controller().steerDegrees(), 0) << "steering right";
    runSeconds(1);
    EXPECT_LT(controller().steerDegrees(), 0);
    EXPECT_LT(controller().forwardSpeedKmh(), moved - 10);
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(CarMoveTest, OnlyTheAcceleratorsForwardPartDrivesAndOnlyTheFootbrakesBackwardPartBrakesAndReverses) {
    load(0);
    placeAt("Start");
    moving(100, -1, 1, 0, 0);
    EXPECT_LT(speed(), 0.5f) << "neither pedal is down";
    EXPECT_EQ(controller().gear(), 1);
    moving(150, 0, -1, 0, 0);
    EXPECT_EQ(controller().gear(), -1) << "the brake held at a standstill";
    EXPECT_LT(controller().forwardSpeedKmh(), -3);
    // Beyond the ends are the ends: full throttle forward again, full lock left.
    moving(150, 7, 7, 0, -9);
    EXPECT_GT(controller().forwardSpeedKmh(), 10);
    EXPECT_LT(controller().steerDegrees(), -10);
}

TEST_F(CarMoveTest, AMoveThatIsNotANumberIsRefusedNamingTheCarAndTheAxesDrive) {
    load(0);
    placeAt("Start");
    axes(0, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    using Move = std::tuple<float, float, float, float>;
    for (const auto& [accel, footbrake, handbrake, steering] :
         {Move{nan, 0, 0, 0}, Move{0, -inf, 0, 0}, Move{0, 0, nan, 0}, Move{0, 0, 0, inf}}) {
        try {
            controller().move(accel, footbrake, handbrake, steering);
            ADD_FAILURE() << "took a move of " << accel << ", " << footbrake << ", " << handbrake << ", " << steering;
        } catch (const engine::EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr("CarController on 'PlayerCar': a move takes finite amounts"));
        }
    }
    try {
        controller().drive({.brake = nan});
        ADD_FAILURE() << "took a car input with a brake that is not a number";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("CarController on 'PlayerCar': a car input takes finite amounts"));
    }
    runSeconds(2);
    EXPECT_GT(speed(), 10) << "no move was held: the axes' throttle drives";
}

// The person walking beside a parked car feeds the same axes and presses the same keys: none of it may
// drive the car until they sit in it.
TEST_F(CarMoveTest, AnEmptyCarTakesNoInputByAnyRouteAndStandsBrakedUntilADriverIsAboard) {
    load(0);
    placeAt("Start");
    controller().setDriverAboard(false);
    const engine::Vec3 parked = position();
    axes(1, 1);
    engine.input().press(std::string(engine::CarController::kHandbrakeAction));
    moving(150, 1, 0, 0, 1);  // what CarControl hands over from the axes
    runSeconds(3);
    EXPECT_LT(engine::Vec3::distance(position(), parked), 0.05f) << "6 s of full throttle, nobody aboard";
    EXPECT_LT(speed(), 0.2f);
    EXPECT_NEAR(controller().steerDegrees(), 0, 1e-3) << "the wheel stays straight";
    engine.input().release(std::string(engine::CarController::kHandbrakeAction));

    controller().setDriverAboard(true);
    controller().holdInput(true);  // aboard, not yet let drive
    runSeconds(2);
    EXPECT_LT(engine::Vec3::distance(position(), parked), 0.05f);
    controller().holdInput(false);
    runSeconds(3);
    EXPECT_GT(controller().forwardSpeedKmh(), 20) << "the same axes drive it once its driver may";
    EXPECT_THAT(errors, testing::IsEmpty());
}

class CarControlTest : public ProvingGroundFixture {
protected:
    // A car of the first design at the start, driven through CarControl, in place of the ground's own.
    engine::CarController& controlledCar() {
        load(0);
        engine::Entity& own = car();
        own.setActive(false);
        // Made as the game makes its vehicles, from a template, whose scripts come up once it is built.
        engine::Entity& driven = engine.instantiate({"ControlledCar", [this](engine::Entity& e) {
                                                         e.addComponent<engine::CarControl>();
                                                         engine::CarController::addTo(e, catalog.design(0)).setDriverAboard(true);
                                                     }},
                                                    own.transform().position(), {});
        runSeconds(1);
        return driven.requireComponent<engine::CarController>();
    }
};

TEST_F(CarControlTest, TheAxesDriveTheCarInTheStepTheyAreRead) {
    engine::CarController& driven = controlledCar();
    axes(1, 0);
    run(1);
    const float first = driven.steerDegrees();
    EXPECT_GT(first, 0);
    axes(-1, 0);
    run(1);
    EXPECT_LT(driven.steerDegrees(), first) << "this step's axis, not the last step's";

    axes(0, 1);
    runSeconds(3);
    EXPECT_GT(driven.forwardSpeedKmh(), 20);
    axes(0, -1);
    runSeconds(5);
    EXPECT_EQ(driven.gear(), -1) << "braked to a stop, then reversing";
    EXPECT_LT(driven.forwardSpeedKmh(), -3);
    EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace
