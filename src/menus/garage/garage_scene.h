#pragma once
// The vehicle garage, "VehicleSelection", put together as a scene editor would: the round showroom with
// the catalogue's vehicles on their stands, each with its lock (price from the content, bought state
// under the key "<index>Vehicle0"), the garage camera and its rig, the key light, the garage script with
// its screen and dialogs, and the click sound. The garage opens on the stored "SelectedVehicle"; a value
// outside the catalogue is reported and the first vehicle is shown instead.
namespace engine {
class Engine;
class Scene;
class VehicleCatalog;
}  // namespace engine

namespace game {

inline constexpr const char* kGarageScene = "VehicleSelection";

void buildGarageScene(engine::Engine& engine, engine::Scene& scene, const engine::VehicleCatalog& catalog);
// Its builds take the vehicles from the engine's VehicleCatalog service, and throw engine::EngineError
// when there is none.
void registerGarageScene(engine::Engine& engine);

}  // namespace game
