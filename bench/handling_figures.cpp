// Prints each vehicle's handling on the proving ground, headless, one JSON object a line per vehicle and
// ground: 0-50 and 0-100 km/h, top speed, braking from 50 km/h, the steady circles at 50 and 80 km/h at
// full lock (radius, yaw rate, sideways pull, body roll), the answer to the wheel and the gear shifts at a
// steady throttle. scripts/handling_doc makes docs/handling.md of them.
//
//     handling_figures [--vehicle N] [--surface dirt|mud|sand|snow|...]
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/physics/ground_surface.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "proving_ground/handling_probe.h"
#include "proving_ground/proving_ground_scene.h"

namespace {

using engine::GroundSurface;

// Each vehicle's lines come out in this order, and a --surface name that is not in this list
// matches nothing, so nothing is printed for it.
const std::vector<GroundSurface> kSurfaces = {GroundSurface::Dirt, GroundSurface::Mud, GroundSurface::Sand,
                                              GroundSurface::Snow, GroundSurface::Asphalt};

nlohmann::json circleFigures(const game::HandlingProbe::Circle& c) {
    return {{"kmh", c.kmh}, {"radius", c.radius}, {"yaw", c.yawRate}, {"g", c.lateralG}, {"roll", c.rollDegrees}};
}

// Builds a new engine, physics world and preference store on each call, so one vehicle's or
// ground's run leaves nothing in them for the next; only the catalog is shared.
nlohmann::json measure(engine::VehicleCatalog& catalog, int vehicle, GroundSurface surface) {
    engine::Engine engine;
    engine::PhysicsWorld world(engine);
    engine::MemoryPrefsStore prefs;
    engine.services().provide<engine::VehicleCatalog>(catalog);
    engine.services().provide<engine::PrefsStore>(prefs);
    // The scene is told of the vehicle only through this preference, so it is set before the boot;
    // the index is otherwise used just to look up the key and name for the output.
    game::PrefKeys::SelectedVehicle.set(prefs, vehicle);
    game::registerProvingGroundScene(engine);
    engine.scenes().boot(std::string(game::kProvingGroundScene));
    engine.step(game::HandlingProbe::kStep);

    game::HandlingProbe probe(engine);
    probe.lay(surface);
    // All the manoeuvres below run one after another on the same probe and the same car.
    const auto c50 = probe.circle(50), c80 = probe.circle(80);
    const auto answer = probe.response(50);
    // Half differs from full only in its throttle, and cruise only in the extra last argument, 33.
    const auto full = probe.shifts(1, 25), half = probe.shifts(0.5f, 25), cruise = probe.shifts(1, 25, 33);
    const auto shifting = [](const game::HandlingProbe::Shifts& s) {
        return nlohmann::json{{"count", s.count}, {"closest", s.closestGap}, {"back", s.quickestReturn}};
    };
    // A braced list is evaluated left to right, so the probe calls inside it run in the order
    // written, after the circles, response and shifts above. Grip is the larger sideways pull of
    // the two circles: 0.6 and 0.7 give 0.7.
    return {{"vehicle", catalog.design(vehicle).key},
            {"name", catalog.design(vehicle).name},
            {"surface", std::string(engine::groundSurfaceName(surface))},
            {"to50", probe.zeroTo(50)},
            {"to100", probe.zeroTo(100, 40)},
            {"top", probe.topSpeed()},
            {"brake50", probe.brakingFrom(50)},
            {"grip", std::max(c50.lateralG, c80.lateralG)},
            {"c50", circleFigures(c50)},
            {"c80", circleFigures(c80)},
            {"answer", answer.answerSeconds},
            {"straight", answer.straightSeconds},
            {"overshoot", answer.overshoot},
            {"shifts", {{"full", shifting(full)}, {"half", shifting(half)}, {"cruise33", shifting(cruise)}}}};
}

}  // namespace

int main(int argc, char** argv) {
    // Any negative number means every vehicle; one past the catalog's end prints nothing.
    int only = -1;
    std::string surfaceName;
    // Arguments are read as pairs of flag and value. With "--vehicle 2 --surface", argc is 4, so
    // the loop stops at i = 3 and the last flag is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--vehicle") == 0) only = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--surface") == 0) surfaceName = argv[i + 1];
    }
    auto catalog = engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");
    const int count = static_cast<int>(catalog.designs().size());
    for (int v = 0; v < count; ++v) {
        if (only >= 0 && v != only) continue;
        for (GroundSurface surface : kSurfaces) {
            if (!surfaceName.empty() && surfaceName != engine::groundSurfaceName(surface)) continue;
            // Without an indent dump() keeps the object on one line, and endl flushes it, so each
            // result shows as soon as it is measured.
            std::cout << measure(catalog, v, surface).dump() << std::endl;
        }
    }
    return 0;
}
