#pragma once
// Lays out the on-screen driving controls on a canvas of their own, on the 1920x1080 reference: at the
// bottom left the "SteerArrows" set ("Left" and "Right" buttons) or the "SteeringWheel" set (the wheel,
// "Wheel"), at the bottom right the "Pedals" ("Brake" and "Accelerate"), all under one "VehicleControls"
// entity that carries the VehicleControls script.
#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_controls.h"

namespace engine {

class VehicleControlsBuilder {
public:
    static VehicleControls& build(Engine& engine, Transform* parent = nullptr);
};

}  // namespace engine
