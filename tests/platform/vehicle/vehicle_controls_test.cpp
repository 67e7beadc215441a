// The on-screen driving controls under the pointer: the buttons and the steering wheel feed the
// "Horizontal" and "Vertical" axes, the global setting picks the steering set, and idle controls leave
// the axes to the keyboard and the driver; left to themselves the controls show while the pointer drives
// and go away while keys or a pad do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controls_builder.h"

namespace {

using namespace engine;

class VehicleControlsTest : public testing::Test {
protected:
    VehicleControlsTest() {
        VehicleControls::useSteeringWheel = false;
        VehicleControls::onScreen = VehicleControls::OnScreen::Always;
        engine.services().provide(ui);
        frame();
    }
    ~VehicleControlsTest() override {
        VehicleControls::useSteeringWheel = false;
        VehicleControls::onScreen = VehicleControls::OnScreen::Auto;
    }

    void frame(double seconds = 1.0 / 60) {
        ui.beginFrame();
        engine.step(seconds);
    }
    Vec2 centreOf(const char* path) const { return ui.screenRect(root().transform().find(path)->entity())->center(); }
    Entity& root() const { return controls.entity(); }
    float horizontal() const { return engine.input().axis("Horizontal"); }
    float vertical() const { return engine.input().axis("Vertical"); }

    // Holds the pointer down on the control at `path` for a frame and lets go in the next.
    std::pair<float, float> axesWhileHolding(const char* path) {
        ui.pointerDown(centreOf(path));
        frame();
        std::pair<float, float> held{horizontal(), vertical()};
        ui.pointerUp(centreOf(path));
        frame();
        return held;
    }

    // A point `degrees` clockwise from the top of the wheel, on its rim.
    Vec2 onRim(float degrees) const {
        const Vec2 centre = centreOf("SteeringWheel/Wheel");
        const float a = degrees * 3.14159265f / 180;
        return {centre.x + 150 * std::sin(a), centre.y - 150 * std::cos(a)};
    }

    mutable Engine engine;
    UiSystem ui{engine};
    VehicleControls& controls = VehicleControlsBuilder::build(engine);
};

TEST_F(VehicleControlsTest, EachButtonHoldsItsAxisUntilLetGo) {
    using Axes = std::pair<float, float>;
    EXPECT_EQ(axesWhileHolding("SteerArrows/Left"), Axes(-1, 0));
    EXPECT_EQ(axesWhileHolding("SteerArrows/Right"), Axes(1, 0));
    EXPECT_EQ(axesWhileHolding("Pedals/Accelerate"), Axes(0, 1));
    EXPECT_EQ(axesWhileHolding("Pedals/Brake"), Axes(0, -1));
    EXPECT_EQ(Axes(horizontal(), vertical()), Axes(0, 0));

    // Nobody at the screen: what the keyboard or the driver sets stays set.
    engine.input().setAxis("Vertical", 0.6f);
    engine.input().setAxis("Horizontal", -0.3f);
    frame();
    frame();
    EXPECT_EQ(Axes(horizontal(), vertical()), Axes(-0.3f, 0.6f));

    // Switched off with the pedal down, the pedal comes up.
    ui.pointerDown(centreOf("Pedals/Accelerate"));
    frame();
    EXPECT_EQ(vertical(), 1);
    root().setActive(false);
    EXPECT_EQ(vertical(), 0);
}

TEST_F(VehicleControlsTest, TheGlobalSettingShowsTheWheelOrTheArrows) {
    Entity& arrows = root().transform().find("SteerArrows")->entity();
    Entity& wheel = root().transform().find("SteeringWheel")->entity();
    EXPECT_TRUE(arrows.activeSelf());
    EXPECT_FALSE(wheel.activeSelf());

    VehicleControls::useSteeringWheel = true;
    frame();
    EXPECT_FALSE(arrows.activeSelf());
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_TRUE(root().transform().find("Pedals")->entity().activeInHierarchy()) << "pedals in both sets";

    // Applied when it changes, not forced every frame: another script may still hide a set.
    wheel.setActive(false);
    frame();
    EXPECT_FALSE(wheel.activeSelf());
    VehicleControls::useSteeringWheel = false;
    frame();
    EXPECT_TRUE(arrows.activeSelf());
}

TEST_F(VehicleControlsTest, TheWheelTurnsWithThePointerUpToFullLockAndSpringsBack) {
    VehicleControls::useSteeringWheel = true;
    frame();
    SteeringWheelControl& wheel = *controls.wheel;
    RectLayout& marker = *wheel.turning.back();
    const Vec2 markerRest = marker.anchoredPosition;

    ui.pointerDown(onRim(0));
    frame();
    ui.pointerMove(onRim(90));
    frame();
    EXPECT_NEAR(wheel.angle(), 90, 0.01f);
    EXPECT_NEAR(horizontal(), 90 / wheel.maxAngle, 1e-4f);
    EXPECT_NEAR(marker.anchoredPosition.x, markerRest.y, 0.01f) << "the top of the rim has come round to the right";
    EXPECT_NEAR(marker.anchoredPosition.y, 0, 0.01f);

    for (float at : {150.0f, 210.0f, 270.0f}) {  // on round, past full lock
        ui.pointerMove(onRim(at));
        frame();
    }
    EXPECT_FLOAT_EQ(wheel.angle(), wheel.maxAngle);
    EXPECT_FLOAT_EQ(horizontal(), 1);
    ui.pointerMove(onRim(180));
    frame();
    EXPECT_NEAR(wheel.angle(), wheel.maxAngle - 90, 0.01f) << "turning back counts from where it stopped";

    ui.pointerUp(onRim(180));
    frame(0.1);
    EXPECT_NEAR(wheel.angle(), 90 - 0.1f * wheel.returnSpeed, 0.01f);
    frame(0.5);
    EXPECT_EQ(wheel.angle(), 0);
    EXPECT_EQ(horizontal(), 0);
    EXPECT_NEAR(marker.anchoredPosition.y, markerRest.y, 0.01f);
    EXPECT_TRUE(controls.left->entity().activeInHierarchy() == false) << "the arrows are hidden and do not steer";
}

TEST_F(VehicleControlsTest, AGripNearTheWheelsCentreDoesNotSpinIt) {
    VehicleControls::useSteeringWheel = true;
    frame();
    const Vec2 centre = centreOf("SteeringWheel/Wheel");
    ui.pointerDown({centre.x + 5, centre.y - 5});
    frame();
    ui.pointerMove({centre.x + 5, centre.y + 5});
    frame();
    EXPECT_EQ(controls.wheel->angle(), 0);
    EXPECT_TRUE(controls.wheel->held());
}

// Which of the arrows, the wheel and the pedals are up.
std::string up(const VehicleControls& controls) {
    std::string out;
    for (const auto& [name, set] : {std::pair{"arrows", controls.arrowSet}, {"wheel", controls.wheelSet}, {"pedals", controls.pedalSet}})
        if (set->activeSelf()) out += out.empty() ? name : std::string(" ") + name;
    return out.empty() ? "none" : out;
}

TEST_F(VehicleControlsTest, LeftToThemselvesTheyShowWhileThePointerDrivesAndGoWhileKeysOrAPadDo) {
    VehicleControls::onScreen = VehicleControls::OnScreen::Auto;
    ui.pointerMove({5, 5});  // in the menus, before the controls came up
    root().setActive(false);
    root().setActive(true);
    frame();
    EXPECT_EQ(up(controls), "none") << "a level driven by keys shows none";

    ui.pointerMove({900, 500});
    frame();
    EXPECT_EQ(up(controls), "arrows pedals");
    engine.input().tap("Up");
    frame();
    EXPECT_EQ(up(controls), "none");
    frame();
    EXPECT_EQ(up(controls), "none") << "and stays so while the pointer rests";
    VehicleControls::useSteeringWheel = true;
    ui.pointerDown(centreOf("Pedals/Accelerate"));  // a press where a pedal was brings them up
    frame();
    EXPECT_EQ(up(controls), "wheel pedals");

    ui.pointerDown(centreOf("Pedals/Accelerate"));
    frame();
    ASSERT_EQ(vertical(), 1);
    engine.input().tap("Pad.A");
    frame();
    EXPECT_EQ(up(controls), "wheel pedals") << "a pedal held under the pointer stays";
    ui.pointerUp(centreOf("Pedals/Accelerate"));
    engine.input().tap("Pad.A");
    frame();
    frame();
    EXPECT_EQ(up(controls), "none");
}

TEST_F(VehicleControlsTest, AlwaysAndNeverHoldWhateverIsUsed) {
    VehicleControls::onScreen = VehicleControls::OnScreen::Never;
    ui.pointerMove({900, 500});
    frame();
    EXPECT_EQ(up(controls), "none");
    VehicleControls::onScreen = VehicleControls::OnScreen::Always;
    engine.input().tap("Up");
    frame();
    frame();
    EXPECT_EQ(up(controls), "arrows pedals");
}

}  // namespace
