#pragma once
// The dashboard under the view: the live vehicle's speed in km/h and its gear, read each frame through the
// scene's telemetry reader. It shows while the player drives (the follow camera is on and the vehicle is
// there) and hides on foot, behind the result screens and when the reader cannot read the vehicle.
#include <string>

#include "gameplay/level/vehicle_telemetry.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"

namespace game {

class Speedometer : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> panel;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> gearText;
    TelemetryReader read;

    // "R", "N", "1", "2"...
    static std::string gearName(int gear);

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    std::optional<VehicleTelemetry> reading() const;
};

}  // namespace game
