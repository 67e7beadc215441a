// The driving controls and the cabin: the control schemes that start-up applies (the steering wheel or the
// arrow buttons, kept in the preferences for the next level), the drive-wheel mode with its indicators, the
// rear view, the siren, getting in from on foot, and the store pages of the maker's other games.
#include <string>

#include "frame/build_settings.h"
#include "frame/pref_keys.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/level/police_siren.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace game {

namespace {

int selectedVehicle(const engine::SceneScript& script) {
    return PrefKeys::SelectedVehicle.get(script.engine().services().get<engine::PrefsStore>());
}

}  // namespace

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
    PrefKeys::CarControls.set(engine().services().get<engine::PrefsStore>(), SetPref);
}

void GameController::WheelDriveWrapper() {
    if (WheeltypetoggleVal > 3) WheeltypetoggleVal = 1;
    WHeelDrive(WheeltypetoggleVal);
    ++WheeltypetoggleVal;
}

void GameController::WHeelDrive(int wheeltypestate) {
    using Mode = engine::CarController::DriveMode;
    // Each mode lights its own indicator and puts out the one of the mode before it in the cycle.
    struct Step {
        Mode mode;
        int on, off;
    };
    static constexpr Step kSteps[] = {{Mode::Front, 0, 2}, {Mode::Rear, 1, 0}, {Mode::All, 2, 1}};
    if (wheeltypestate < 1 || wheeltypestate > 3) {
        carController(*currentVehicle).setDriveMode(Mode::Front);
        return;
    }
    const Step& step = kSteps[wheeltypestate - 1];
    carController(*currentVehicle).setDriveMode(step.mode);
    WheelTypeToggles[step.on]->setActive(true);
    WheelTypeToggles[step.off]->setActive(false);
}

void GameController::ToggleRearCamera() {
    const int v = selectedVehicle(*this);
    RearCameras[v]->setActive(!rearcameratoggle);
    RearCameraPlanners[v]->setActive(!rearcameratoggle);
    rearcameratoggle = !rearcameratoggle;
}

void GameController::sirenLightbuttonPressed() {
    // The vehicle list holds templates, which run nothing: the live vehicle made from the selected one
    // carries its siren. A vehicle without siren lights only sounds the siren.
    PoliceSiren* lights = currentVehicle ? currentVehicle->getComponent<PoliceSiren>() : nullptr;
    if (!isSirenLight) {
        isSirenLight = true;
        sirenAudio->play();
        if (lights) lights->PlaySiren();
    } else {
        sirenAudio->stop();
        if (lights) lights->StopSiren();
        isSirenLight = false;
    }
}

void GameController::SitInCarButtonPressed() {
    FadeInFunction();
    invoke(&GameController::ChangeControlstoCar, 1.8);
    invoke(&GameController::FadeoutFunction, 2);
    for (engine::Ref<engine::Entity>& object : levelInfo[currentLevelNo].objectsToDisable) object->setActive(false);
}

void GameController::ChangeControlstoCar() {
    PlayerControllerCanvas->setActive(false);
    PlayerCamera->setActive(false);
    PlayerCharacter->setActive(false);
    GoinsideTheCarBtn->setActive(false);
    onFoot_ = false;
    if (!isFreeMode) initLevel(currentVehicle);
    TorvexCanvas->setActive(true);
    TorvexCamera->setActive(true);
    handControls();
}

void GameController::Crossadpromotionlinkgp() { openOtherGame(0); }

void GameController::CrosspromotionOstrande() { openOtherGame(1); }

void GameController::openOtherGame(std::size_t index) {
    const auto& settings = engine().services().get<BuildSettings>();
    if (index >= settings.app.otherGames.size()) {
        log().error("GameController: the build settings name " + std::to_string(settings.app.otherGames.size()) +
                    " other games; there is no store page for game " + std::to_string(index + 1));
        return;
    }
    engine().services().get<engine::Device>().urlOpener.open(settings.storePage(settings.app.otherGames[index]));
}

}  // namespace game
