// The live player vehicle as its driver and HUD see it: vehicle.
#include "app/driver.h"
#include "app/driver_commands.h"
#include "app/game_app.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/json_codec.h"
#include "platform/vehicle/car_controller.h"

namespace app {

namespace {

using json = nlohmann::json;

constexpr const char* kPlayerTag = "PlayerCar";

// Looks the car up by tag on every call, so the reply follows the scene being played. With no
// tagged entity, or one that has no CarController, the reply is found false and nothing else, so a
// client must test that field before it reads another.
json vehicle(GameApp& app) {
    engine::Entity* car = app.engine().findWithTag(kPlayerTag);
    const engine::CarController* controller = car ? car->getComponent<engine::CarController>() : nullptr;
    if (!controller) return {{"found", false}};
    // Made an array explicitly: a default json is null, and a car with no wheels should reply []
    // instead.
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

}  // namespace

void addVehicleCommands(Driver& driver) {
    GameApp& app = driver.app();
    // The handler keeps a reference to the app and not to a car, so the app must outlive the
    // driver's commands; the request itself is not read.
    driver.add("vehicle", {}, [&app](const DriverRequest&) { return vehicle(app); });
}

}  // namespace app
