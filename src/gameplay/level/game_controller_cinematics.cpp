#include "gameplay/level/game_controller.h"
#include "gameplay/level/timer.h"

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "sound/sound_and_music_controller.h"

namespace game {

namespace {

constexpr double kTourStep = 2;              // each fade to black and each viewpoint hold
constexpr double kOutroOnVehicleScreen = 5;  // completion screen after the outro on the live vehicle
constexpr double kOutroSetScreen = 4;        // completion screen after the outro set
constexpr double kOutroFade = 1;             // from the goal to the outro set, the screen black

void copyPose(const engine::Transform& from, engine::Transform& to) {
    to.setPosition(from.position());
    to.setEulerAngles(from.eulerAngles());
}

}  // namespace

// The tour opens on its first viewpoint and holds each one for a while; the cuts to the next are made in
// the black of a fade.
engine::Routine GameController::CameraAnimations() {
    const engine::SceneList<engine::Ref<engine::Transform>>& points = levelInfo[currentLevelNo].CameraPositions;
    if (!points.empty()) {
        copyPose(*points[0], AnimationCamera->transform());
        co_await engine::waitSeconds(kTourStep);
    }
    for (int j = 1; j < points.size(); ++j) {
        FadeInFunction();
        const engine::Ref<engine::Transform> point = points[j];
        co_await engine::waitSeconds(kTourStep);
        copyPose(*point, AnimationCamera->transform());
        FadeoutFunction();
        co_await engine::waitSeconds(kTourStep);
    }
    FadeInFunction();
    co_await engine::waitSeconds(kTourStep);
    invoke(&GameController::FadeoutFunction, 1);
    AnimationCamera->setActive(false);
    invoke(&GameController::ShowObjectiveDialgoue, 1);
}

void GameController::PlayIntroTour() {
    AnimationCamera->setActive(true);
    tourRoutine_ = startRoutine("CameraAnimations", CameraAnimations());
}

void GameController::SkipIntroTour() {
    if (!AnimationCamera->activeSelf()) return;  // over already, or never started
    stopRoutine(tourRoutine_);
    FadeoutFunction();
    AnimationCamera->setActive(false);
    ShowObjectiveDialgoue();
}

void GameController::ShowObjectiveDialgoue() {
    ObjectiveText->requireComponent<engine::Text>().text = levelInfo[currentLevelNo].ObjectiveText;
    objectiveScreen->setActive(true);
    objectiveShown_ = true;
}

// The card of the walking controls is for a player on foot only; it tells of getting in only where there
// is a vehicle to get into.
void GameController::ShowCharacterControllerScreen() {
    if (!onFoot_) return;
    if (engine::Transform* getIn = CharacterController->transform().find("Card/GetIn"))
        getIn->entity().setActive(vehicleToGetInto());
    CharacterController->setActive(true);
}

void GameController::LevelEndCinematics() {
    FadeinFadeOutScript->StartFadingOut();
    // Only the vehicle's own children carry its outro pieces; deeper ones belong to its parts.
    for (engine::Transform* child : currentVehicle->transform().children())
        if (child->entity().tag() == "LevelEndCinematics") child->entity().setActive(true);
    invoke(&GameController::LevelCompletedScreen, kOutroOnVehicleScreen);
    SoundAndMusicController::Instance->PlayMissionCompleteSound();
}

void GameController::RunCinematics() {
    const long long vehicle = PrefKeys::SelectedVehicle.get(engine().services().get<engine::PrefsStore>());
    EndingSceneDummyCars[vehicle]->setActive(true);
    copyPose(*levelInfo[currentLevelNo].LevelEndCinematicPosition, LevelEndScene->transform());
    LevelEndScene->setActive(true);
    FadeinFadeOutScript->StartFadingOut();
    DeactivateControls();
    invoke(&GameController::LevelCompletedScreen, kOutroSetScreen);
}

void GameController::playOutro() {
    if (!levelInfo[currentLevelNo].LevelEndCinematicPosition) return;
    cancelInvoke(&GameController::LevelCompletedScreen);
    // The level is won: a countdown running out while the outro plays must not fail it.
    Timer::Instance->PauseTimer();
    FadeInFunction();
    invoke(&GameController::outroFromBlack, kOutroFade);
}

void GameController::outroFromBlack() {
    // A level won on foot: the walker goes with the driving controls; and the card of its controls, if
    // it was never put away.
    CharacterController->setActive(false);
    PlayerControllerCanvas->setActive(false);
    PlayerCamera->setActive(false);
    PlayerCharacter->setActive(false);
    GoinsideTheCarBtn->setActive(false);
    RunCinematics();
}

void GameController::FadeInFunction() { FadeinFadeOutScript->StartFadingIn(); }

void GameController::FadeoutFunction() { FadeinFadeOutScript->StartFadingOut(); }

}  // namespace game
