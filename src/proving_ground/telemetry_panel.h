#pragma once
// The proving ground's read-out of the car, top left on the screen each frame: the vehicle, its speed,
// gear, engine speed and drive mode, and each wheel's ground, grip and slip, for tuning by feel.
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"

namespace game {

class TelemetryPanel : public engine::SceneScript {
public:
    engine::Ref<engine::CarController> car;
    engine::Ref<engine::Text> text;
    std::string vehicleName;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    // What the panel shows for `car`.
    static std::string describeCar(const engine::CarController& car, const std::string& vehicleName);
};

}  // namespace game
