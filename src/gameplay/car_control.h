#pragma once
// Drives a vehicle from the player's virtual axes: each physics step it hands the "Horizontal" axis
// (steering) and the "Vertical" axis (the accelerator forward, the brake and reverse back) to the car
// controller on its own entity. It goes on a vehicle ahead of the car controller, so that a move reaches
// the controller in the step it was made rather than in the next one, and in the same build (a template),
// so that the controller is there when it is created.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/vehicle/car_controller.h"

namespace game {

class CarControl : public engine::SceneScript {
public:
    engine::Ref<engine::CarController> m_Car;  // the vehicle's own, taken on creation

    void onCreate() override;
    void onPhysicsStep() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
