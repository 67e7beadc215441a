// The live player vehicle as its driver and HUD see it: vehicle; and the ghost car of the best run: ghost.
#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/program/game_app.h"
#include "frame/pref_keys.h"
#include "gameplay/replay/ghost_car.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/json_codec.h"
#include "platform/vehicle/car_controller.h"

namespace app {

namespace {

using json = nlohmann::json;

constexpr const char* kPlayerTag = "PlayerCar";

json vehicle(GameApp& app) {
    engine::Entity* car = app.engine().findWithTag(kPlayerTag);
    const engine::CarController* controller = car ? car->getComponent<engine::CarController>() : nullptr;
    if (!controller) return {{"found", false}};
    json wheels = json::array();
    for (const auto& wheel : controller->wheels())
        wheels.push_back({{"contact", wheel.contact}, {"slip", wheel.slip}, {"surface", engine::groundSurfaceName(wheel.surface)}});
    const engine::Transform& t = car->transform();
    return {
        {"found", true},
        {"path", engine::EntityPaths::pathOf(*car)},
        {"speedKmh", controller->speedKmh()},
        {"forwardKmh", controller->forwardSpeedKmh()},
        {"rpm", controller->rpm()},
        {"gear", controller->gear()},
        {"driveMode", engine::CarController::driveModeName(controller->driveMode())},
        {"speedValue", controller->speedValue()},
        {"steer", controller->steerDegrees()},
        {"timesRighted", controller->timesRighted()},
        {"position", engine::JsonCodec<engine::Vec3>::toJson(t.position())},
        {"euler", engine::JsonCodec<engine::Vec3>::toJson(t.eulerAngles())},
        {"wheels", wheels},
    };
}

// Switches the ghost as the settings screen does (its preference), when `on` is given; reports the setting
// and whether a ghost races in the running level.
json ghost(GameApp& app, const DriverRequest& request) {
    if (request.has("on")) game::GhostCar::setOn(app.prefs(), request.boolean("on"));
    const auto* car = app.engine().findObjectOfType<game::GhostCar>();
    return {{"on", game::GhostCar::isOn(app.prefs())},
            {"key", std::string(game::PrefKeys::GhostCar.name)},
            {"racing", car != nullptr && car->racing}};
}

}  // namespace

void addVehicleCommands(Driver& driver) {
    GameApp& app = driver.app();
    driver.add("vehicle", {}, [&app](const DriverRequest&) { return vehicle(app); });
    driver.add("ghost", {"on"}, [&app](const DriverRequest& r) { return ghost(app, r); });
}

}  // namespace app
