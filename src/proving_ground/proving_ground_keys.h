#pragma once
// The proving ground's own keys: 1, 2 and 3 make the car drive by its front, rear or all wheels, and Tab
// brings the next vehicle of the garage (the "SelectedVehicle" preference) onto the ground.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/vehicle/car_controller.h"

namespace game {

class ProvingGroundKeys : public engine::SceneScript {
public:
    engine::Ref<engine::CarController> car;
    int vehicleIndex = 0;
    int vehicleCount = 1;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
    // The next vehicle, by the preference and a new load of the scene.
    void nextVehicle();
};

}  // namespace game
