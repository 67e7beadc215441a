/*
 * Polls the keyboard each frame. A digit changes the drive mode of the car at hand, while Tab
 * saves another index and loads the scene again, so the new vehicle arrives through a full
 * rebuild.
 */
#include "proving_ground/proving_ground_keys.h"

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "proving_ground/proving_ground_scene.h"

namespace game {

void ProvingGroundKeys::onUpdate() {
    const engine::Input& input = engine().input();
    using Mode = engine::CarController::DriveMode;
    if (car) {
        if (input.keyDown("1")) car->setDriveMode(Mode::Front);
        if (input.keyDown("2")) car->setDriveMode(Mode::Rear);
        if (input.keyDown("3")) car->setDriveMode(Mode::All);
    }
    if (input.keyDown("Tab")) nextVehicle();
}

// Wraps round: index 2 of 3 gives (2 + 1) % 3 = 0, so vehicleCount must not be 0.
void ProvingGroundKeys::nextVehicle() {
    if (engine().services().has<engine::PrefsStore>())
        PrefKeys::SelectedVehicle.set(engine().services().get<engine::PrefsStore>(), (vehicleIndex + 1) % vehicleCount);
    engine().loadScene(std::string(kProvingGroundScene));
}

void ProvingGroundKeys::describe(engine::Inspector& in) {
    in.readOnly("vehicleIndex", vehicleIndex);
    in.op("nextVehicle", &ProvingGroundKeys::nextVehicle);
}

}  // namespace game
