#pragma once
// The parts of a built vehicle model that the car controller drives: the model's own entity (so that it
// can be offset from the physics body), its four wheels front left first, and its paint, shared by every
// painted part, so that recolouring the material recolours the vehicle.
#include <array>
#include <memory>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/render/material.h"
#include "platform/vehicle/vehicle_wheel_pose.h"

namespace engine {

struct VehicleModel {
    Ref<Entity> model;
    std::array<Ref<VehicleWheelPose>, 4> wheels;
    std::shared_ptr<Material> paint;
};

}  // namespace engine
