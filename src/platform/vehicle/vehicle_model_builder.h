#pragma once
// Builds a vehicle's low-poly model from its design, under an entity of the scene: a "Model" entity holding
// the body, the cabin (glass, roof and pillars, or an open cockpit in a roll cage), bumpers, grille and
// lights, the design's extras (bed, roll bar, bull bar, spare wheel, spoiler, roof rack) and the four wheels
// (see VehicleWheelPose), each steering and riding on its own entity and turning its "Spin" child.
//
// The model stands on the ground at the origin of `root`, facing +z, with its wheels at rest.
#include "platform/engine/entity.h"
#include "platform/vehicle/vehicle_design.h"
#include "platform/vehicle/vehicle_model.h"

namespace engine {

class VehicleModelBuilder {
public:
    // Throws EngineError if `root` already holds a model.
    static VehicleModel build(Entity& root, const VehicleDesign& design);
};

}  // namespace engine
