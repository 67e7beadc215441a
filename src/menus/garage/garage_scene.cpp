/*
 * Puts the garage together from the vehicle catalog: first the hall, with its camera at the stored
 * vehicle, then light and locks, then the scripts and the screen, whose parts are wired to each
 * other at the end. One vehicle index runs through it all. Designs, hall vehicles, locks, camera
 * poses, names and card details keep the catalog's order, so sorting or filtering one list alone
 * would pair a vehicle with another's price or view.
 */
#include "menus/garage/garage_scene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "frame/vehicle_ownership.h"
#include "menus/garage/camera_movement.h"
#include "menus/garage/carselection.h"
#include "menus/garage/garage_camera_movement.h"
#include "menus/garage/garage_click_sound.h"
#include "menus/garage/garage_dialog_guard.h"
#include "menus/garage/garage_hall.h"
#include "menus/garage/garage_screen.h"
#include "menus/garage/garage_vehicle_card.h"
#include "menus/garage/key_light.h"
#include "menus/garage/vehicle_lock_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/vehicle/vehicle_catalog.h"

namespace game {

namespace {

using engine::Entity;
using engine::VehicleDesign;

constexpr float kCameraGlide = 3.5f;  // share of the remaining way per second
// The rig's longest way, from height 2.6 down to -0.95, is 3.55 m and so lasts about 1.2 seconds.
constexpr float kRigSpeed = 3;        // metres per second between viewpoints

// The result indexes the camera poses unchecked, so a stored number outside the catalog must not
// get through: with 5 vehicles, a stored 5 or -1 is logged and becomes 0. Even 0 needs a catalog
// with at least one vehicle.
int firstShown(engine::Engine& engine, int count) {
    const int stored = PrefKeys::SelectedVehicle.get(engine.services().get<engine::PrefsStore>());
    if (stored >= 0 && stored < count) return stored;
    engine.log().error("Garage: the stored \"SelectedVehicle\" " + std::to_string(stored) + " is no vehicle of the garage (0 to " +
                       std::to_string(count - 1) + "); showing vehicle 0");
    return 0;
}

std::string detailsOf(const VehicleDesign& design) {
    const auto& h = design.handling;
    char line[160];
    // Values are rounded to whole numbers, so 182.6 reads "183 km/h"; snprintf cuts a line longer
    // than 159 characters instead of overrunning the buffer.
    std::snprintf(line, sizeof line, "%.0f km/h   %.0f kW   %.0f kg   %d gears", h.maxSpeed, h.enginePower, h.mass, h.gears);
    return line;
}

// Each rating against the best of the garage, so that the bars compare the vehicles on show.
std::vector<float> ratingsOf(const std::vector<VehicleDesign>& designs) {
    // The value functions must return float, as std::max takes two arguments of one type. The best
    // becomes a divisor below, so at least one vehicle needs a value above zero.
    auto best = [&](auto value) {
        float top = 0;
        for (const VehicleDesign& d : designs) top = std::max(top, value(d));
        return top;
    };
    auto speed = [](const VehicleDesign& d) { return d.handling.maxSpeed; };
    // Power counts per kilogram: 90 kW at 1500 kg (0.06) beats 100 kW at 2000 kg (0.05), which
    // gets a share of about 0.83.
    auto power = [](const VehicleDesign& d) { return d.handling.enginePower / d.handling.mass; };
    auto grip = [](const VehicleDesign& d) { return d.handling.grip; };
    // A flat list, three shares per vehicle in the order speed, power, grip: vehicle i starts at 3
    // * i, so the grip of vehicle 2 is at index 8.
    std::vector<float> out;
    for (const VehicleDesign& d : designs)
        for (float share : {speed(d) / best(speed), power(d) / best(power), grip(d) / best(grip)}) out.push_back(share);
    return out;
}

void light(engine::Scene& scene, const GarageHall::Parts& hall) {
    auto& settings = scene.settings<engine::RenderSettings>();
    settings.skybox = nullptr;
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStart = 25;
    settings.fogEnd = 80;
    // The same colour as the camera's clear colour, so that whatever the fog swallows blends into
    // the background.
    settings.fogColor = {0.04f, 0.04f, 0.05f, 1};
    settings.ambientLight = {0.4f, 0.39f, 0.42f, 1};
    Entity& sun = scene.createEntity("KeyLight");
    auto& lamp = sun.addComponent<engine::Light>();
    lamp.setColor({1, 0.95f, 0.86f, 1});
    lamp.setIntensity(0.85f);
    sun.addComponent<KeyLight>().viewer = hall.camera->transform();
}

// Each lock guards its vehicle under the purchase key that the level selection and the levels read too.
void fillLocks(const GarageHall::Parts& hall, const VehicleOwnership& ownership) {
    for (int i = 0; i < ownership.count(); ++i) {
        auto& lock = hall.vehicles[static_cast<std::size_t>(i)]->addComponent<VehicleLockController>();
        lock.price = ownership.price(i);
        // Ownership is read once, while the scene is built; a later purchase has to change the
        // lock itself.
        lock.islocked = !ownership.owns(i);
        lock.prefix = VehicleOwnership::kKeyPrefix;
        lock.id = VehicleOwnership::kKeyId;
        lock.jeepNumer = i;
    }
}

}  // namespace

void buildGarageScene(engine::Engine& engine, engine::Scene& scene, const engine::VehicleCatalog& catalog) {
    const std::vector<VehicleDesign>& designs = catalog.designs();
    // The same index places the camera in the hall and later sets vehicleIndex; if the two
    // differed, the garage would open looking at one vehicle while offering another.
    const int shownFirst = firstShown(engine, static_cast<int>(designs.size()));
    GarageHall::Parts hall = GarageHall::build(scene, designs, shownFirst);
    light(scene, hall);
    fillLocks(hall, VehicleOwnership::of(engine.services().get<engine::PrefsStore>(), catalog));

    Entity& sounds = scene.createEntity("GameSounds");
    auto& click = sounds.addComponent<GarageClickSound>();
    auto& views = hall.cameraRig->addComponent<GarageCameraMovement>();
    views.speed = kRigSpeed;
    // Order matters: the rig script starts at entry 0 and its wrap-around leaves that entry out.
    for (const auto& view : hall.viewpoints) views.CameraCarPositions.push_back(view);
    views.CameraPosition = hall.cameraRig;

    Entity& controller = scene.createEntity("GarageController");
    // Added before the screen is built because the screen takes the garage script by reference;
    // the script's own references to screen parts can only be filled in afterwards.
    auto& garage = controller.addComponent<Carselection>();
    GarageScreen::Parts screen = GarageScreen::build(scene, garage, views, click);
    garage.BlackOut = screen.blackOut;
    garage.TotalCoins = screen.totalCoins;
    garage.CoinsButton = screen.coinsButton;
    garage.GameSounds = sounds;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        garage.Vehicles.push_back(hall.vehicles[i]);
        garage.VehiclesName.push_back(designs[i].name);
    }
    garage.vehicleIndex = shownFirst;
    garage.SelectBtn = screen.selectButton;
    garage.VehicleLockIcon = screen.lockIcon;
    garage.AreYouSureDialog = screen.areYouSureDialog;
    garage.NotEnoughCoinsDialog = screen.notEnoughCoinsDialog;
    garage.CarTransform = hall.vehicleRoot->transform();

    // The camera is no child of the rig. It gets the poses, which are, so a rig movement reaches
    // it through them.
    auto& follow = hall.camera->addComponent<CameraMovement>();
    for (const auto& pose : hall.cameraPoses) follow.camPositions.push_back(pose);
    follow.MainCam = hall.camera;
    follow.vehicleController = garage;
    follow.speed = kCameraGlide;

    Entity& canvas = *screen.canvas;
    auto& card = canvas.addComponent<GarageVehicleCard>();
    card.garage = garage;
    card.nameLabel = screen.vehicleName;
    card.detailLabel = screen.vehicleDetails;
    for (const VehicleDesign& design : designs) card.details.push_back(detailsOf(design));
    for (const auto& bar : screen.ratingBars) card.ratingBars.push_back(bar);
    for (float rating : ratingsOf(designs)) card.ratings.push_back(rating);
    card.questionLabel = screen.question;
    card.shortfallLabel = screen.shortfall;
    auto& guard = canvas.addComponent<GarageDialogGuard>();
    guard.dialogs = {screen.areYouSureDialog, screen.notEnoughCoinsDialog};
    for (const auto& button : screen.screenButtons) guard.screenButtons.push_back(button);
}

void registerGarageScene(engine::Engine& engine) {
    // The catalog is looked up when the scene is built, not here, so it may be registered after
    // this call. The engine is captured by reference and must outlive the registered builder.
    engine.scenes().add(kGarageScene, [&engine](engine::Scene& scene) {
        if (!engine.services().has<engine::VehicleCatalog>())
            throw engine::EngineError(std::string(kGarageScene) + ": the engine has no VehicleCatalog to take the vehicles from");
        buildGarageScene(engine, scene, engine.services().get<engine::VehicleCatalog>());
    });
}

}  // namespace game
