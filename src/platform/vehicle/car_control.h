#pragma once
// Drives a vehicle by the player's hands: each physics step it fills the car controller on its own entity
// with what they hold (CarInput::fromPlayer): the "Horizontal" axis steers, the "Vertical" axis is the
// accelerator forward and the brake and reverse back, and the handbrake and right-the-car actions. The keys,
// the pad, the on-screen controls, the autopilot and a replay played back all reach the car that way. It
// goes on a vehicle ahead of the car controller, so that an input reaches the controller in the step it
// was read rather than in the next one, and in the same build (a template), so that the controller is
// there when it is created.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/vehicle/car_controller.h"

namespace engine {

class CarControl : public SceneScript {
public:
    Ref<CarController> m_Car;  // the vehicle's own, taken on creation

    void onCreate() override;
    void onPhysicsStep() override;
    void describe(Inspector& in) override;
};

}  // namespace engine
