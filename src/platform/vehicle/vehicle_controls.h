#pragma once
// The on-screen driving controls: left and right arrow buttons or a steering wheel, and the accelerate and
// brake pedals, feeding the engine's "Horizontal" and "Vertical" axes that the car reads. The package's
// one global setting, useSteeringWheel, chooses which steering set shows: it is applied when the controls
// start and whenever it changes, so that other scripts may still show and hide the sets themselves.
//
// The axes are written only when what the controls hold changes (and set back to 0 when the controls are
// let go or switched off), so that the keyboard, a gamepad or the automation driver can drive the same
// axes while nobody touches the screen.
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
    static constexpr std::string_view kHorizontal = "Horizontal", kVertical = "Vertical";

    Ref<Entity> arrowSet;  // holds the left and right buttons
    Ref<Entity> wheelSet;  // holds the steering wheel
    Ref<Selectable> left, right, accelerate, brake;
    Ref<SteeringWheelControl> wheel;

    // What the controls last fed the axes.
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }

    // After the frame's updates, so that the wheel has turned for this frame before it is read.
    void onLateUpdate() override;
    void onDisable() override;
    void describe(Inspector& in) override;

private:
    void showChosenSet();
    bool held(const Ref<Selectable>& control) const;
    void feed(std::string_view axis, float value, float& last);

    std::optional<bool> shown_;  // the setting last applied
    float horizontal_ = 0, vertical_ = 0;
};

}  // namespace engine
