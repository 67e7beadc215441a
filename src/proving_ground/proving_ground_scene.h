#pragma once
// The proving ground: a flat dirt field to try a car on, with slopes of 10, 20 and 35 percent, a muddy
// slope of 20 percent, patches of mud, sand, grass and snow, an asphalt lane, a stretch of bumps, a wall
// and a gate whose trigger counts what drives through it. One live vehicle tagged "PlayerCar" (the garage's
// vehicle of the "SelectedVehicle" preference, the first without one) stands at the start with its model,
// controller and sound, watched by the follow camera, with its telemetry on screen.
//
// Markers/<name> entities mark where each test drive starts, facing +z: Start, Gate, Bumps, Wall, Slope10,
// Slope20, Slope35, MudSlope, MudPatch, OpenDirt, SkidPad (the open dirt right of the slopes, room for a
// circle 500 m across), Kerb (6 m left of a kerb stone). A barrier runs round the field's edge. The vehicles
// come from the engine's VehicleCatalog service.
#include <string_view>

namespace engine {
class Engine;
class Scene;
class VehicleCatalog;
}

namespace game {

inline constexpr std::string_view kProvingGroundScene = "ProvingGround";

void buildProvingGroundScene(engine::Scene& scene, engine::Engine& engine, const engine::VehicleCatalog& catalog);
// Registers the scene with the engine's loader; its builds take the vehicles from the engine's
// VehicleCatalog service, and throw engine::EngineError when there is none.
void registerProvingGroundScene(engine::Engine& engine);

}  // namespace game
