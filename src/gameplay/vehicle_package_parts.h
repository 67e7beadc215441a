#pragma once
// The driving scene's pieces that come from the vehicle package: the five cars of the catalog with their
// models, bodies, sound and car controllers; the follow camera framed for the car or for the person on
// foot; the walking person; and the dashboard reading of a car controller.
#include "gameplay/level/gameplay_scene_parts.h"

namespace engine {
class VehicleCatalog;
}

namespace game {

// Sets the vehicle, camera, person and dashboard hooks of `parts`; the catalog must outlive the scene.
void addVehiclePackageParts(GameplaySceneParts& parts, const engine::VehicleCatalog& catalog);

}  // namespace game
