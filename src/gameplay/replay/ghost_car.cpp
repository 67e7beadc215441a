/*
 * Replays the best recorded run of the current level as a see-through car. The first update
 * decides once whether a ghost races; if so, it copies the run, builds the car and sets `racing`,
 * and from then on each update places the entity where the run was at the level's present time. If
 * any condition fails, `racing` stays false and no model is built.
 */
#include "gameplay/replay/ghost_car.h"

#include <memory>

#include "frame/pref_keys.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/replay/replay_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/vehicle_model_builder.h"

namespace game {

// Only a stored 1 counts as on.
bool GhostCar::isOn(const engine::PrefsStore& prefs) { return PrefKeys::GhostCar.get(prefs) == 1; }

void GhostCar::setOn(engine::PrefsStore& prefs, bool on) { PrefKeys::GhostCar.set(prefs, on ? 1 : 0); }

// Once every first-frame hook has run, the controller has read which level is played.
void GhostCar::onUpdate() {
    if (!decided_) {
        // Set before setUp, whatever its outcome, so turning the setting on later in the level
        // brings no ghost.
        decided_ = true;
        setUp();
    }
    if (!racing || !GameController::Instance) return;
    const Replay::PathPoint at = run_.poseAt(GameController::Instance->levelSeconds());
    transform().setPosition(at.position);
    transform().setRotation(at.rotation);
}

// The early returns cover no controller, free mode, the setting being off, no replay library, and
// no best run or one with an empty path.
void GhostCar::setUp() {
    auto& services = engine().services();
    GameController* controller = GameController::Instance.get();
    const auto& prefs = services.get<engine::PrefsStore>();
    if (!controller || controller->isFreeMode || !isOn(prefs) || !services.has<ReplayLibrary>()) return;
    const Replay* best = services.get<ReplayLibrary>().best(PrefKeys::EnvironmentType.get(prefs), controller->currentLevelNo);
    if (!best || best->path.empty()) return;
    const auto& catalog = services.get<engine::VehicleCatalog>();
    // A stored run can name a vehicle outside the present catalogue, so the index is checked here
    // before buildModel uses it.
    if (best->vehicle < 0 || best->vehicle >= static_cast<int>(catalog.designs().size())) {
        log().warning("GhostCar: the best run of this level was driven in vehicle " + std::to_string(best->vehicle) +
                      ", which the garage no longer has; no ghost races");
        return;
    }
    // Must come before buildModel, which reads the vehicle from this copy.
    run_ = *best;
    buildModel();
    racing = true;
}

// Its own copies of the paint, seen through: the live vehicle of the same kind keeps its solid ones.
void GhostCar::buildModel() {
    const auto& catalog = engine().services().get<engine::VehicleCatalog>();
    engine::VehicleModelBuilder::build(entity(), catalog.design(run_.vehicle));
    for (engine::MeshRenderer* renderer : entity().getComponentsInChildren<engine::MeshRenderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>> seeThrough;
        for (const auto& material : renderer->materials()) {
            // Changing the material in place would also fade whatever else shares it.
            auto copy = std::make_shared<engine::Material>(*material);
            // A material with no main colour starts from white. The alpha is replaced rather than
            // scaled, so all parts end up equally see-through.
            engine::Color color = copy->hasColor(engine::Material::kMainColor)
                                      ? copy->getColor(engine::Material::kMainColor)
                                      : engine::Color::white();
            color.a = kOpacity;
            copy->setColor(engine::Material::kMainColor, color);
            seeThrough.push_back(std::move(copy));
        }
        renderer->setMaterials(std::move(seeThrough));
    }
}

void GhostCar::describe(engine::Inspector& in) {
    in.readOnly("racing", racing);
    in.readOnly("finishMs", run_.finishMs);
    in.readOnly("vehicle", run_.vehicle);
}

}  // namespace game
