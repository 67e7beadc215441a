/*
 * Assembles the scenery in an order where each step feeds the next. The world builder returns a
 * function for the ground's height, that height completes the parking point, and the same point
 * becomes the focus the camera circles. World and vehicle hang under one "Backdrop" root, whose
 * season script is handed the world and the means to build it again.
 */
#include "menus/kit/backdrop.h"

#include <algorithm>
#include <string>

#include "frame/pref_keys.h"
#include "menus/kit/backdrop_camera.h"
#include "menus/kit/backdrop_season.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/vehicle_model_builder.h"

namespace game {

namespace {

constexpr int kLevelSets = 3;
// Where the vehicle is parked: a little off the map's centre, where the start pads leave open ground.
constexpr float kParkX = 14, kParkZ = -10;

}  // namespace

bool buildBackdrop(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts, int levelSet) {
    if (!parts.world) return false;
    // A stored set out of range still gets a world behind the menu; the level selection reports it.
    const int set = std::clamp(levelSet, 0, kLevelSets - 1);
    engine::Entity& root = scene.createEntity("Backdrop");
    engine::Entity& world = scene.createEntity("World", &root.transform());
    const MenuSceneParts::GroundHeight ground = parts.world(world, set);
    auto& season = root.addComponent<BackdropSeason>();
    season.world = world;
    // The script calls this long after buildBackdrop has returned, so the lambda keeps its own
    // copies of the builder and the clamped set. The new ground function is dropped: vehicle and
    // camera stay where the first one put them.
    season.build = [build = parts.world, set](engine::Entity& fresh) { build(fresh, set); };
    if (parts.atmosphere) parts.atmosphere(scene.settings<engine::RenderSettings>(), set);

    const engine::Vec3 park{kParkX, ground(kParkX, kParkZ), kParkZ};
    // The vehicle is optional: without a catalog the camera circles the bare parking point.
    if (engine.services().has<engine::VehicleCatalog>()) {
        const auto& catalog = engine.services().get<engine::VehicleCatalog>();
        const int stored = PrefKeys::SelectedVehicle.get(engine.services().get<engine::PrefsStore>());
        const int last = static_cast<int>(catalog.designs().size()) - 1;
        // With four designs, last is 3, so a stored 7 becomes 3 and the mismatch is logged.
        const int index = std::clamp(stored, 0, last);
        if (index != stored)
            engine.log().error("the stored \"SelectedVehicle\" " + std::to_string(stored) + " is none of 0 to " + std::to_string(last) +
                               "; vehicle " + std::to_string(index) + " stands behind the menu");
        engine::Entity& vehicle = scene.createEntity("ParkedVehicle", &root.transform());
        vehicle.transform().setPosition(park);
        vehicle.transform().setEulerAngles({0, 35, 0});
        engine::VehicleModelBuilder::build(vehicle, catalog.design(index));
    }

    engine::Entity& view = scene.createEntity("BackdropCamera");
    view.addComponent<engine::Camera>().setFarClip(900);
    auto& orbit = view.addComponent<BackdropCamera>();
    orbit.focus = park;
    return true;
}

}  // namespace game
