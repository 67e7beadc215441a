#pragma once
// The on-screen driving controls: left and right arrow buttons or a steering wheel, and the accelerate and
// brake pedals, feeding the engine's "Horizontal" and "Vertical" axes that the car reads. The package's
// global setting useSteeringWheel chooses which steering set shows; onScreen chooses when the controls
// show at all: always, never, or (Auto) while the player drives by the pointer, from its first move or
// press until a key or a pad input, and again at the next move. What the two settings call for is applied
// when the controls start and whenever it changes, so that other scripts may still show and hide the sets
// themselves.
//
// The axes are written only when what the controls hold changes (and set back to 0 when the controls are
// let go or switched off), so that the keyboard, a gamepad or the automation driver can drive the same
// axes while nobody touches the screen.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/selectable.h"
#include "platform/vehicle/steering_wheel_control.h"

namespace engine {

class VehicleControls : public SceneScript {
public:
    // True: the steering wheel shows; false: the arrow buttons.
    static inline bool useSteeringWheel = false;
    enum class OnScreen { Auto, Always, Never };
    static inline OnScreen onScreen = OnScreen::Auto;
    static constexpr std::string_view kHorizontal = "Horizontal", kVertical = "Vertical";

    Ref<Entity> arrowSet;  // holds the left and right buttons
    Ref<Entity> wheelSet;  // holds the steering wheel
    Ref<Entity> pedalSet;  // holds the pedals
    Ref<Selectable> left, right, accelerate, brake;
    Ref<SteeringWheelControl> wheel;

    // What the controls last fed the axes.
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }

    // After the frame's updates, so that the wheel has turned for this frame before it is read.
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;
    void describe(Inspector& in) override;

private:
    void followPointer();
    void showChosenSet();
    bool held(const Ref<Selectable>& control) const;
    void feed(std::string_view axis, float value, float& last);

    struct Shown {
        bool wheel, controls;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> applied_;  // what was last applied
    bool controlsShown_ = false;
    std::uint64_t pointerUses_ = 0;  // the interface's count as last seen
    float horizontal_ = 0, vertical_ = 0;
};

}  // namespace engine
