// The driving control schemes that start-up applies: the steering wheel or the arrow buttons, kept in the
// preferences for the next level.
#include "gameplay/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/vehicle_controls.h"

namespace game {

void GameController::ActivatetheSteering() {
    SteeringBtn->setActive(true);
    ArrowBtn->setActive(false);
    SelectCarControls(1);
    engine::VehicleControls::useSteeringWheel = true;
}

void GameController::ActivatetheArrowControls() {
    SteeringBtn->setActive(false);
    ArrowBtn->setActive(true);
    SelectCarControls(0);
    engine::VehicleControls::useSteeringWheel = false;
}

void GameController::SelectCarControls(int SetPref) {
    engine().services().get<engine::PrefsStore>().setInt("CarControls", SetPref);
}

}  // namespace game
