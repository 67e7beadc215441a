#pragma once
// The garage's showroom: a round hall of one bay per vehicle around a middle where the camera stands,
// each bay a lit turntable stand under a beam of light before a wall in its vehicle's colour. The
// vehicles are built on their stands from their designs, each with its lock; the camera poses (one per
// vehicle, looking at its stand) hang under a rig that carries them between the hall's viewpoints.
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/vehicle_design.h"

namespace game {

class GarageHall {
public:
    struct Parts {
        engine::Ref<engine::Entity> vehicleRoot;
        std::vector<engine::Ref<engine::Entity>> vehicles;
        std::vector<engine::Ref<engine::Transform>> cameraPoses;  // one per vehicle
        engine::Ref<engine::Entity> cameraRig;
        std::vector<engine::Ref<engine::Transform>> viewpoints;  // the rig's; 0 is where it starts
        engine::Ref<engine::Entity> camera;
    };

    // The camera starts at the pose of the vehicle at `shownFirst`.
    static Parts build(engine::Scene& scene, const std::vector<engine::VehicleDesign>& designs, int shownFirst);
};

}  // namespace game
