#include "gameplay/vehicle_package_parts.h"

#include <utility>

#include "gameplay/follow_camera_aim.h"
#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/on_foot_character.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/walker_model_builder.h"

namespace game {

namespace {

void followCamera(engine::Entity& camera, GameplaySceneParts::Framing framing, std::function<engine::Entity*()> target) {
    camera.addComponent<engine::Camera>().setFarClip(900);
    auto& follow = camera.addComponent<engine::FollowCamera>();
    follow.frame(framing == GameplaySceneParts::Framing::Car ? engine::FollowCamera::kCarFraming
                                                              : engine::FollowCamera::kOnFootFraming);
    camera.addComponent<FollowCameraAim>().target = std::move(target);
}

void onFootCharacter(engine::Entity& character) {
    engine::WalkerModel model = engine::WalkerModelBuilder::build(character, engine::WalkerDesign{});
    character.addComponent<engine::OnFootCharacter>().walkCycle = model.cycle;
}

std::optional<VehicleTelemetry> dashboard(const engine::Entity& vehicle) {
    const auto* car = vehicle.getComponent<engine::CarController>();
    if (!car) return std::nullopt;
    return VehicleTelemetry{car->speedKmh(), car->gear()};
}

}  // namespace

void addVehiclePackageParts(GameplaySceneParts& parts, const engine::VehicleCatalog& catalog) {
    parts.vehicle = [&catalog](engine::Entity& root, int index) {
        engine::CarController::addTo(root, catalog.design(index));
    };
    parts.followCamera = followCamera;
    parts.onFootCharacter = onFootCharacter;
    parts.telemetry = dashboard;
}

}  // namespace game
