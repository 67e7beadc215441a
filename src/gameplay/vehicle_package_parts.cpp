/*
 * Fills the scene's hooks with functions that dress an entity handed to them: as a car, as the
 * bare model of one, as the camera or as the person on foot. Setting the hooks builds nothing;
 * only the prices are read at once. Both vehicle hooks hold a reference to the catalog and look
 * the design up by index at each call, and they share the light bar, so a patrol vehicle looks
 * alike driven or shown. The telemetry hook works the other way and reads a vehicle that already
 * exists.
 */
#include "gameplay/vehicle_package_parts.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gameplay/camera_view_switch.h"
#include "gameplay/follow_camera_aim.h"
#include "gameplay/level/police_siren.h"
#include "gameplay/models/model_kit.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/fall_catcher.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/on_foot_character.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/vehicle_model_builder.h"
#include "platform/vehicle/walker_model_builder.h"

namespace game {

namespace {

// `target` is passed on as a function and not called here, so the entity to follow need not exist
// while the camera is set up.
void followCamera(engine::Entity& camera, GameplaySceneParts::Framing framing, std::function<engine::Entity*()> target) {
    camera.addComponent<engine::Camera>().setFarClip(900);
    camera.addComponent<engine::AudioListener>();  // the world is heard from where the player sees it
    auto& follow = camera.addComponent<engine::FollowCamera>();
    follow.frame(framing == GameplaySceneParts::Framing::Car ? engine::FollowCamera::kCarFraming
                                                              : engine::FollowCamera::kOnFootFraming);
    camera.addComponent<FollowCameraAim>().target = std::move(target);
    if (framing == GameplaySceneParts::Framing::Car) camera.addComponent<CameraViewSwitch>();
}

void onFootCharacter(engine::Entity& character) {
    // The model is built first because the walk cycle handed to the component below comes out of
    // it.
    engine::WalkerModel model = engine::WalkerModelBuilder::build(character, engine::WalkerDesign{});
    character.addComponent<engine::OnFootCharacter>().walkCycle = model.cycle;
    character.addComponent<engine::FallCatcher>();
}

std::optional<VehicleTelemetry> dashboard(const engine::Entity& vehicle) {
    const auto* car = vehicle.getComponent<engine::CarController>();
    if (!car) return std::nullopt;
    return VehicleTelemetry{car->speedKmh(), car->gear()};
}

// The pickup and the SUV serve as patrol vehicles: a light bar on the cab roof, red on the left and blue on
// the right, that the siren button flashes.
bool carriesSiren(int index) { return index == 0 || index == 3; }

// The bar's lights, for the siren to flash when the vehicle drives.
std::vector<std::shared_ptr<engine::Material>> lightBar(engine::Entity& root, const engine::VehicleShape& shape) {
    ModelKit kit;
    // Measured up from the root's origin: 0.3 + 0.7 + 0.6 puts the roof at 1.6 and the bar's group
    // at 1.68.
    const float roof = shape.rideHeight + shape.bodyHeight + shape.cabinHeight;
    const float width = shape.cabinWidth * 0.7f;
    engine::Entity& bar = kit.group(root, "LightBar", {0, roof + 0.08f, shape.cabinOffset});
    kit.part(bar, "Base", ModelKit::box(), engine::Color{0.12f, 0.12f, 0.13f, 1}, {0, 0, 0}, {width + 0.1f, 0.08f, 0.3f});
    std::vector<std::shared_ptr<engine::Material>> lights;
    for (const auto& [name, side, color] : {std::tuple{"Red", -1.0f, engine::Color{1, 0.1f, 0.08f, 1}},
                                            std::tuple{"Blue", 1.0f, engine::Color{0.1f, 0.3f, 1, 1}}}) {
        auto light = std::make_shared<engine::Material>(std::string("Siren") + name);
        light->setColor(engine::Material::kMainColor, color);
        // Black emission adds no glow, so the lamp starts dark.
        light->setColor(engine::Material::kEmissionColor, engine::Color::black());
        // A cabin 1.4 wide gives a width of 0.98: lamps 0.45 long centred at -0.245 and 0.245,
        // which leaves a gap of 0.04 between them.
        kit.part(bar, std::string("Light") + name, ModelKit::box(), light, {side * width / 4, 0.1f, 0},
                 {width / 2 - 0.04f, 0.14f, 0.24f});
        lights.push_back(light);
    }
    return lights;
}

}  // namespace

void addVehiclePackageParts(GameplaySceneParts& parts, const engine::VehicleCatalog& catalog) {
    parts.vehicle = [&catalog](engine::Entity& root, int index) {
        engine::CarController::addTo(root, catalog.design(index));
        if (carriesSiren(index)) root.addComponent<PoliceSiren>().siren = lightBar(root, catalog.design(index).shape);
    };
    parts.vehicleModel = [&catalog](engine::Entity& root, int index) {
        engine::VehicleModelBuilder::build(root, catalog.design(index));
        // The returned lamps are dropped: this hook adds no siren that could flash them.
        if (carriesSiren(index)) lightBar(root, catalog.design(index).shape);
    };
    // Appended in catalog order, so a price sits at its vehicle's index only if the list was empty
    // before.
    for (const auto& design : catalog.designs()) parts.vehiclePrices.push_back(design.price);
    parts.followCamera = followCamera;
    parts.onFootCharacter = onFootCharacter;
    parts.telemetry = dashboard;
}

}  // namespace game
