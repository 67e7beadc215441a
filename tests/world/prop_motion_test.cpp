// Props that turn and slide on their own: the wheel spin, the axis turn and the mover.
#include <gtest/gtest.h>

#include "gameplay/models/axis_rotator.h"
#include "gameplay/models/objection_movement_handler.h"
#include "gameplay/models/tyre_spin.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace {

// Puts one moving component on a lone prop, steps the engine for a set time and compares the
// prop's angles or position with worked-out values. place() has to come first, since it creates
// the prop the other helpers read; the component's fields are then set before the frames run.
class PropMotionTest : public ::testing::Test {
protected:
    template <class S>
    S& place() {
        // The prop is null until boot runs this builder, so the component can only be added
        // afterwards.
        engine.scenes().add("Props", [this](engine::Scene& s) { prop = &s.createEntity("Prop"); });
        engine.scenes().boot("Props");
        return prop->addComponent<S>();
    }
    void run(double seconds, double dt) {
        // Adding 0.5 rounds to the nearest frame; a quotient that falls just under a whole number
        // would otherwise lose one.
        for (int n = static_cast<int>(seconds / dt + 0.5); n > 0; --n) engine.step(dt);
    }
    engine::Vec3 euler() const { return prop->transform().localEulerAngles(); }
    engine::Vec3 position() const { return prop->transform().position(); }

    engine::Engine engine;
    engine::Entity* prop = nullptr;
};

TEST_F(PropMotionTest, TheTyreSpinsBySpeedTimesWeightPerSecondAndNotAtAllWithNoWeight) {
    auto& spin = place<game::TyreSpin>();
    run(1, 1.0 / 60);
    EXPECT_NEAR(euler().x, 0, 1e-4);
    spin.y = 0.5f;
    run(1, 1.0 / 60);
    // Half a weight gives 25 degrees in one second, so the test counts on a default speed of 50.
    EXPECT_NEAR(euler().y, 25, 0.1);
}

TEST_F(PropMotionTest, TheAxisTurnIsScaledBySmoothAndStopsWithTime) {
    auto& turn = place<game::AxisRotator>();
    turn.Axis = {0, 30, 0};
    turn.smooth = 2;
    run(1, 1.0 / 50);
    // 30 degrees a second, scaled by 2, for one second gives 60.
    EXPECT_NEAR(euler().y, 60, 0.1);
    engine.clock().setTimeScale(0);
    run(1, 1.0 / 50);
    EXPECT_NEAR(euler().y, 60, 0.1);
}

TEST_F(PropMotionTest, TheXTurnIsPerFrameWhileTheYTurnIsPerPhysicsStepAtAnyFrameRate) {
    auto& mover = place<game::ObjectionMovementHandler>();
    mover.speedofRotation = 1;
    mover.Rotatex = true;
    run(0.5, 1.0 / 30);
    EXPECT_NEAR(euler().x, 15, 0.05) << "15 frames at 30 per second";
    mover.Rotatex = false;
    // The angles go back to zero so that the turn about x does not mix into the y reading.
    prop->transform().setLocalEulerAngles({0, 0, 0});
    mover.rotatey = true;
    mover.speedofRotation = 50;  // one degree per 0.02 s physics step
    run(0.5, 1.0 / 30);
    EXPECT_NEAR(euler().y, 15, 0.05);
    run(0.25, 1.0 / 60);
    EXPECT_NEAR(euler().y, 30, 0.05);
}

TEST_F(PropMotionTest, AtHalfATripPerSecondTheSlideTakesTwoSecondsEachWay) {
    auto& mover = place<game::ObjectionMovementHandler>();
    engine::Entity& from = engine.activeScene().createEntity("From");
    engine::Entity& to = engine.activeScene().createEntity("To");
    to.transform().setPosition({10, 0, 0});
    mover.StartingPosition = from.transform();
    mover.EndingPosition = to.transform();
    mover.Speedofmovement = 0.5f;
    mover.Move = true;
    const double dt = 1.0 / 50;
    const double start = engine.clock().time();
    // The slide follows the clock, which may already have moved during boot, so this run only
    // covers what is left up to time 1. Half a trip of 10 units is then done, which is x = 5; time
    // 2 reaches the far end, 3 is halfway back and 4 is home.
    run(1 - start, dt);
    EXPECT_NEAR(position().x, 5, 0.2);
    run(1, dt);
    EXPECT_NEAR(position().x, 10, 0.2);
    run(1, dt);
    EXPECT_NEAR(position().x, 5, 0.2);
    run(1, dt);
    EXPECT_NEAR(position().x, 0, 0.2);
}

}  // namespace
