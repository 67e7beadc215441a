/*
 * Sets up a run from the stored choices and decides when the player gets control and when the
 * clock runs. onStart builds the world, then the free-driving or level setup, then the on-foot or
 * driving setup, and ends with the intro tour unless driving is free. onUpdate waits for the
 * objective to be put away and calls letThePlayerAct. Three flags carry the state between these
 * steps: playerCanAct_ and onFoot_ decide who takes input, and countdownHeld_ marks a countdown
 * that is set but paused until the player may act.
 */
#include "gameplay/level/game_controller.h"

#include <string>

#include "frame/level_set_keys.h"
#include "frame/pref_keys.h"
#include "frame/vehicle_ownership.h"
#include "gameplay/level/collectible.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "gameplay/level/level_info_codec.h"
#include "gameplay/level/timer.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_template_codec.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/on_foot_character.h"
#include "sound/sound_and_music_controller.h"

namespace game {

namespace {

engine::PrefsStore& prefs(const engine::SceneScript& script) { return script.engine().services().get<engine::PrefsStore>(); }

// Copies position and orientation only; the target keeps its own scale.
void copyPose(const engine::Transform& from, engine::Transform& to) {
    to.setPosition(from.position());
    to.setEulerAngles(from.eulerAngles());
}

}  // namespace

void GameController::onCreate() {
    // Scripts such as the speedometer and the tour skip reach the controller through this pointer
    // and test it for null before use.
    Instance = this;
    FadeinFadeOutScript = engine().findObjectOfType<FadeInandFadeOut>();
    // The pickup count belongs to one run of a level, and every run builds this controller afresh.
    Collectible::collected = 0;
}

void GameController::onStart() {
    SoundAndMusicController::Instance->SetGameplayMusic();
    SoundAndMusicController::Instance->PlayMusic();
    LevelEndScene->setActive(false);
    // Must come before the mode setup: it may correct the stored vehicle, which initVehicles reads
    // again from the preferences.
    const int vehicle = ownedVehicle();
    const int levelSet = PrefKeys::EnvironmentType.get(prefs(*this));
    const LevelSetKeys* keys = LevelSetKeys::of(levelSet);
    if (!keys) {
        // There is no world to drive in; the pause screen is the way out.
        log().error("GameController: the stored level set " + std::to_string(levelSet) +
                    " is not one of 0, 1 and 2; no world or level is set up");
        return;
    }
    // Indexed by level set, so the order must stay 0, 1, 2 as in the poses of startFreeMode and
    // the cases of initLevel. The check of `keys` above keeps the index in range.
    const engine::EntityTemplate* worlds[] = {&BiggerEnvironment, &SmallRacingTrackEnvironment, &TerrainEnviroment};
    engine().instantiate(*worlds[levelSet]);
    currentLevelNo = keys->selected.get(prefs(*this));
    // A first value only; startClock sets it again when the run's time really begins.
    levelStartTime_ = engine().clock().time();
    objectiveScreen->setActive(false);
    if (PrefKeys::FreeMode.get(prefs(*this)) == 1) startFreeMode(vehicle, levelSet);
    else startLevelMode(levelSet);
    // Free driving has no tour or objective to wait for.
    playerCanAct_ = isFreeMode;
    if (levelInfo[currentLevelNo].IsCharStartheGame) startOnFoot();
    else startDriving();
    // Comes after both setups, since it needs the vehicle to exist and onFoot_ to be settled.
    handControls();
    // Every level opens with its tour; free driving has no objective to bring up.
    if (isFreeMode) AnimationCamera->setActive(false);
    else PlayIntroTour();
}

// The objective put away after the tour is where the player first takes over, however it was put away.
void GameController::onUpdate() {
    // onStart also hides the objective, before it has ever been up. Without objectiveShown_ that
    // would look like the player closing it, and control would pass during the tour.
    if (!playerCanAct_ && objectiveShown_ && !objectiveScreen->activeSelf()) letThePlayerAct();
}

// The screens of the level's start come one after the other: the objective, and once it is put away, on a
// level that starts on foot, the card of the walking controls.
void GameController::letThePlayerAct() {
    // Set first, because handControls and startCountdown both read it; it also stops onUpdate from
    // calling this method again.
    playerCanAct_ = true;
    handControls();
    if (outcome_ != Outcome::Open) return;  // the run is over before it began
    ShowCharacterControllerScreen();
    // On a level that starts in the vehicle, initLevel has already set the countdown and it only
    // needs releasing. A start on foot skips initLevel, so a level without a vehicle to get into
    // starts its countdown here; with one to get into, nothing is started at this point.
    if (countdownHeld_) {
        Timer::Instance->ResumeTimer();
        startClock();
    } else if (onFoot_ && !vehicleToGetInto()) {
        startCountdown(levelInfo[currentLevelNo].levelTime);
    }
}

// Nothing moves by the player's input before they can act; then the person on foot does, or the vehicle
// they sit in (the one left parked stands braked while they walk to it).
void GameController::handControls() {
    // There may be no vehicle, so the check guards both calls. The driver's presence and the held
    // input are separate: during the tour of a driving level the driver is aboard but the input is
    // held.
    if (currentVehicle) {
        engine::CarController& car = carController(*currentVehicle);
        car.setDriverAboard(!onFoot_);
        car.holdInput(!playerCanAct_);
    }
    // The walker takes input only when the player may act and is on foot, so the person and the
    // vehicle never both answer the controls.
    if (auto* walker = PlayerCharacter->getComponent<engine::OnFootCharacter>())
        walker->setPlayerInControl(playerCanAct_ && onFoot_);
}

// Sets the level's countdown and either lets it run or holds it at once. With a levelTime of 90
// set during the tour, the timer is paused straight away and resumes when the objective is closed,
// so watching the tour costs the player nothing.
void GameController::startCountdown(float seconds) {
    Timer::Instance->StartTimer(seconds);
    if (playerCanAct_) {
        startClock();
        return;
    }
    Timer::Instance->PauseTimer();
    countdownHeld_ = true;
}

// Marks the start of the measured run. Both ways of starting the countdown come through here, so
// the run time and the countdown begin together.
void GameController::startClock() {
    countdownHeld_ = false;
    clockStarted_ = true;
    levelStartTime_ = engine().clock().time();
}

// The get-in volume of a level that starts on foot stands by the vehicle waiting for the player.
bool GameController::playerWalks() const { return PlayerCharacter && PlayerCharacter->activeInHierarchy(); }

// The walking character comes first, even when a vehicle is parked nearby. The result is null when
// neither is active, so callers must check it.
engine::Entity* GameController::player() const {
    if (playerWalks()) return PlayerCharacter.get();
    return currentVehicle && currentVehicle->activeInHierarchy() ? currentVehicle.get() : nullptr;
}

// Searches the scene on each call instead of keeping an answer, so it reflects the volumes present
// at that moment.
bool GameController::vehicleToGetInto() const { return engine().findObjectOfType<DetectTheCarandBtn>() != nullptr; }

// A vehicle the player has not bought (an old save, or a choice stored before the locks held) is not
// driven; the last one they own is, and every later reader of "SelectedVehicle" in the level finds it.
int GameController::ownedVehicle() {
    engine::PrefsStore& store = prefs(*this);
    const int stored = PrefKeys::SelectedVehicle.get(store);
    // Ownership is worked out from the store together with the price list, so vehiclePrices has to
    // match the vehicles' numbering.
    const VehicleOwnership owned(store, {vehiclePrices.begin(), vehiclePrices.end()});
    if (owned.owns(stored)) return stored;
    const int fallback = owned.lastOwned();
    log().error("GameController: the stored \"SelectedVehicle\" " + std::to_string(stored) +
                " is no vehicle the player owns; driving vehicle " + std::to_string(fallback));
    // Writing the fallback back keeps initVehicles, which reads the preference itself, on the same
    // vehicle as the value returned here.
    PrefKeys::SelectedVehicle.set(store, fallback);
    return fallback;
}

void GameController::startLevelMode(int levelSet) {
    // -1 is the result when no best time is stored for this level of this set.
    bestLevelTimeMs = prefs(*this).getInt(bestTimeKey(levelSet, currentLevelNo), -1);
    // The vehicle has to exist before startDriving hands it to initLevel to be placed.
    initVehicles();
    levelInfo[currentLevelNo].parentLevelObject->setActive(true);
}

// Places the vehicle at the free-driving pose of the level set and touches no level, so no
// countdown or objective text is set up.
void GameController::startFreeMode(int vehicle, int levelSet) {
    isFreeMode = true;
    currentVehicle = engine().instantiate(vehicleArray[vehicle]);
    const engine::Ref<engine::Transform> poses[] = {freeModePos, NewFreeModePos, thirdNewFreeModePos};
    currentVehicle->transform().setPosition(poses[levelSet]->position());
    currentVehicle->transform().setRotation(poses[levelSet]->rotation());
}

// Switches the view and controls from the vehicle to the person. initLevel is not called on this
// path, so the countdown is not set here; letThePlayerAct deals with it.
void GameController::startOnFoot() {
    onFoot_ = true;
    TorvexCanvas->setActive(false);
    TorvexCamera->setActive(false);
    PlayerControllerCanvas->setActive(true);
    PlayerCharacter->setActive(true);
    InitCharacterPosition(PlayerCharacter);
    PlayerCamera->setActive(true);
}

void GameController::startDriving() {
    // In free mode the vehicle already stands at its own pose; initLevel would move it to a
    // level's start and set a countdown.
    if (!isFreeMode) initLevel(currentVehicle);
    TorvexCanvas->setActive(true);
    TorvexCamera->setActive(true);
    ArrowBtn->setActive(true);
    SteeringBtn->setActive(true);
    applyControlScheme();
}

void GameController::applyControlScheme() {
    // A stored 0 selects the arrows and anything else the steering wheel.
    if (PrefKeys::CarControls.get(prefs(*this)) != 0) ActivatetheSteering();
    else ActivatetheArrowControls();
}

void GameController::initVehicles() {
    // Reads the preference again instead of taking a parameter, relying on ownedVehicle having
    // made it valid.
    currentVehicle = engine().instantiate(vehicleArray[PrefKeys::SelectedVehicle.get(prefs(*this))]);
    carController(*currentVehicle).setDriveMode(engine::CarController::DriveMode::Front);
}

void GameController::InitCharacterPosition(engine::Ref<engine::Entity> character) {
    // A level number outside the list leaves the character where the scene put it.
    if (currentLevelNo < 0 || currentLevelNo >= levelInfo.size()) return;
    const engine::Transform& pose = *levelInfo[currentLevelNo].CharacterPositon;
    character->transform().setPosition(pose.position());
    character->transform().setEulerAngles(pose.eulerAngles());
}

// Switches off the parents of the other levels, then places `vehicle` at the current level's
// start, writes the objective and sets the countdown. The countdown is held or runs depending on
// playerCanAct_, so the same call works before and after the player has control.
void GameController::initLevel(engine::Ref<engine::Entity> vehicle) {
    for (int i = 0; i < levelInfo.size(); ++i) {
        LevelInfo& level = levelInfo[i];
        if (i != currentLevelNo) {
            level.parentLevelObject->setActive(false);
            continue;
        }
        // This start pose holds for set 0; sets 1 and 2 replace it from their own lists. Those
        // lists run parallel to levelInfo, so entry 4 of each belongs to level 4, and they must
        // reach at least as far as the current level.
        engine::Ref<engine::Transform> start = level.vehiclePosition;
        switch (PrefKeys::EnvironmentType.get(prefs(*this))) {
            case 0:
                level.parentLevelObject->setActive(true);
                log().info("ENVIRONMENT TYPE 0" + std::to_string(i) + std::to_string(currentLevelNo));
                break;
            case 1:
                start = NewLevelsTransform[i];
                NewLevelsParent[i]->setActive(true);
                break;
            case 2:
                start = TerrainLevelsTransform[i];
                TerrainLevelsParent[i]->setActive(true);
                break;
            default: break;
        }
        copyPose(*start, vehicle->transform());
        ObjectiveText->requireComponent<engine::Text>().text = level.ObjectiveText;
        startCountdown(level.levelTime);
        // The level's own parent goes on in every set, in addition to the set's own parent for
        // sets 1 and 2.
        level.parentLevelObject->setActive(true);
    }
    // Runs after the loop has switched off the other levels, so an object named here ends up on
    // whatever the loop did to it.
    for (engine::Ref<engine::Entity>& object : levelInfo[currentLevelNo].objectsToEnable) object->setActive(true);
}

// Stays 0 through the tour and the objective. If the clock started at 20 and now reads 65, the run
// has lasted 45 seconds.
double GameController::levelSeconds() const { return clockStarted_ ? engine().clock().time() - levelStartTime_ : 0; }

engine::CarController& GameController::carController(engine::Entity& vehicle) {
    return vehicle.requireComponent<engine::CarController>();
}

// Registers the scene's references and settings under fixed names, spelled exactly as the members
// are. Changing a string here breaks whatever refers to the member by it, even if the code still
// builds.
void GameController::describe(engine::Inspector& in) {
    in.readOnly("Instance", Instance);
    in.field("levelInfo", levelInfo);
    in.field("NewLevelsTransform", NewLevelsTransform);
    in.field("NewLevelsParent", NewLevelsParent);
    in.field("TerrainLevelsTransform", TerrainLevelsTransform);
    in.field("TerrainLevelsParent", TerrainLevelsParent);
    in.readOnly("vehicleArray", vehicleArray);
    in.field("vehiclePrices", vehiclePrices);
    in.field("gameCompleteScreen", gameCompleteScreen);
    in.field("gameFailedScreen", gameFailedScreen);
    in.field("objectiveScreen", objectiveScreen);
    in.field("ObjectiveText", ObjectiveText);
    in.field("pauseScreen", pauseScreen);
    in.field("SteeringBtn", SteeringBtn);
    in.field("ArrowBtn", ArrowBtn);
    in.field("CollectibleText", CollectibleText);
    in.field("TimeAudiosound", TimeAudiosound);
    in.field("CheckpointSoud", CheckpointSoud);
    in.field("PlayerCharacter", PlayerCharacter);
    in.field("PlayerControllerCanvas", PlayerControllerCanvas);
    in.field("PlayerCamera", PlayerCamera);
    in.field("CharacterController", CharacterController);
    in.field("TorvexCanvas", TorvexCanvas);
    in.field("TorvexCamera", TorvexCamera);
    in.field("GoinsideTheCarBtn", GoinsideTheCarBtn);
    in.field("AnimationCamera", AnimationCamera);
    in.field("LevelEndScene", LevelEndScene);
    in.field("EndingSceneDummyCars", EndingSceneDummyCars);
    in.field("RearCameras", RearCameras);
    in.field("RearCameraPlanners", RearCameraPlanners);
    in.field("WheelTypeToggles", WheelTypeToggles);
    in.field("freeModePos", freeModePos);
    in.field("NewFreeModePos", NewFreeModePos);
    in.field("thirdNewFreeModePos", thirdNewFreeModePos);
    in.field("currentLevelNo", currentLevelNo);
    in.field("Audiotoplay", Audiotoplay);
    in.field("currentVehicle", currentVehicle);
    in.field("WheeltypetoggleVal", WheeltypetoggleVal);
    in.readOnly("BiggerEnvironment", BiggerEnvironment);
    in.readOnly("SmallRacingTrackEnvironment", SmallRacingTrackEnvironment);
    in.readOnly("TerrainEnviroment", TerrainEnviroment);
    in.field("StoptheCarBool", StoptheCarBool);
    in.field("isFreeMode", isFreeMode);
    in.field("isSirenLight", isSirenLight);
    in.field("sirenAudio", sirenAudio);
    in.field("rearcameratoggle", rearcameratoggle);
    in.field("FadeinFadeOutScript", FadeinFadeOutScript);
    // Operations are looked up by these strings, the way ui::button binds a click, so a method
    // that is renamed needs its old string kept or each binding changed with it.
    in.op("PlayIntroTour", &GameController::PlayIntroTour);
    in.op("SkipIntroTour", &GameController::SkipIntroTour);
    in.op("ShowObjectiveDialgoue", &GameController::ShowObjectiveDialgoue);
    in.op("ShowCharacterControllerScreen", &GameController::ShowCharacterControllerScreen);
    in.op("LevelEndCinematics", &GameController::LevelEndCinematics);
    in.op("RunCinematics", &GameController::RunCinematics);
    in.op("FadeInFunction", &GameController::FadeInFunction);
    in.op("FadeoutFunction", &GameController::FadeoutFunction);
    in.readOnly("levelRunTimeMs", levelRunTimeMs);
    in.readOnly("bestLevelTimeMs", bestLevelTimeMs);
    in.readOnly("isNewBestTime", isNewBestTime);
    in.op("InitCharacterPosition", &GameController::InitCharacterPosition);
    in.op("initLevel", &GameController::initLevel);
    in.op("LevelCompleted", &GameController::LevelCompleted);
    in.op("levelFailed", &GameController::levelFailed);
    in.op("LevelCompletedScreen", &GameController::LevelCompletedScreen);
    in.op("DeactivateControls", &GameController::DeactivateControls);
    in.op("resetCar", &GameController::resetCar);
    in.op("increasetimeoncheck", &GameController::increasetimeoncheck);
    in.op("CheckpointSound", &GameController::CheckpointSound);
    in.op("ActivatetheSteering", &GameController::ActivatetheSteering);
    in.op("ActivatetheArrowControls", &GameController::ActivatetheArrowControls);
    in.op("SelectCarControls", &GameController::SelectCarControls);
    in.op("WheelDriveWrapper", &GameController::WheelDriveWrapper);
    in.op("WHeelDrive", &GameController::WHeelDrive);
    in.op("ToggleRearCamera", &GameController::ToggleRearCamera);
    in.op("sirenLightbuttonPressed", &GameController::sirenLightbuttonPressed);
    in.op("SitInCarButtonPressed", &GameController::SitInCarButtonPressed);
    in.op("ChangeControlstoCar", &GameController::ChangeControlstoCar);
    in.op("Crossadpromotionlinkgp", &GameController::Crossadpromotionlinkgp);
    in.op("CrosspromotionOstrande", &GameController::CrosspromotionOstrande);
}

}  // namespace game
