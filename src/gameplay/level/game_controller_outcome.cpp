// The end of a level: completion and failure with their screens, and the small operations the course
// triggers and the outro use (time bonus, pickup sound, controls off, the car set back on its wheels).
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "ads/ads_handler.h"
#include "frame/level_set_keys.h"
#include "frame/pref_keys.h"
#include "frame/wallet.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/level/timer.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "sound/sound_and_music_controller.h"

namespace game {

namespace {

constexpr int kCoinsPerLevel = 500;
constexpr float kCompletedSpeedValue = 0.01f;
constexpr double kCompletedScreenDelay = 1.5;
constexpr double kResultTimeScale = 0.01;
constexpr float kResetLift = 3;

}  // namespace

// Builds one preference key for each pair of level set and level: set 2, level 5 gives
// "BestTime_2_5". Times already saved are found only under this exact form.
std::string GameController::bestTimeKey(int levelSet, int level) {
    return "BestTime_" + std::to_string(levelSet) + "_" + std::to_string(level);
}

// Guards both endings. It answers false only while the outcome is Open; the caller must then set
// outcome_ itself, since nothing is recorded here.
bool GameController::decided(const char* late) const {
    if (outcome_ == Outcome::Open) return false;
    const char* outcome = outcome_ == Outcome::Failed ? "failed" : "been completed";
    log().info(std::string("GameController: the level has already ") + outcome + "; a late " + late +
               " changes nothing");
    return true;
}

void GameController::LevelCompleted() {
    if (decided("completion")) return;
    outcome_ = Outcome::Completed;
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    // The pay, the next level and the best time are one commit: a save never pays without unlocking.
    prefs.batch([&](engine::PrefsWrites& writes) {
        Wallet(prefs, log()).earn(writes, kCoinsPerLevel);
        unlockNextLevel(writes);
        keepCompletionTime(writes);
    });
    // The vehicle is dereferenced without a test, so it must still exist here, even when the level
    // is won on foot.
    carController(*currentVehicle).setSpeedValue(kCompletedSpeedValue);
    // Scheduled before playOutro, which cancels this call when the level has an outro position. In
    // the reverse order the completion screen would still come up after 1.5 seconds, in the middle
    // of the outro.
    invoke(&GameController::LevelCompletedScreen, kCompletedScreenDelay);
    SoundAndMusicController::Instance->PlayMissionCompleteSound();
    playOutro();
}

// Only finishing the newest unlocked level moves the mark. With 3 unlocked out of 10, completing
// level 3 stores 4, while replaying level 2 leaves 3. At 10 of 10 the mark stays at 10.
void GameController::unlockNextLevel(engine::PrefsWrites& writes) {
    const LevelSetKeys& keys = LevelSetKeys::orLast(PrefKeys::EnvironmentType.get(writes));
    const int unlocked = keys.unlocked.get(writes);
    if (unlocked != currentLevelNo) return;
    const int total = keys.total.get(writes);
    // The sum is widened for the comparison, so it cannot overflow; the int sum is computed only
    // once it is known not to exceed total.
    keys.unlocked.set(writes, static_cast<long long>(unlocked) + 1 <= total ? unlocked + 1 : unlocked);
}

void GameController::keepCompletionTime(engine::PrefsWrites& writes) {
    // Seconds become whole milliseconds, so 83.4567 is kept as 83457. The clamp keeps the cast
    // within the range of int.
    const double ms = std::round((engine().clock().time() - levelStartTime_) * 1000);
    levelRunTimeMs = static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(INT_MAX)));
    const std::string key = bestTimeKey(PrefKeys::EnvironmentType.get(writes), currentLevelNo);
    const int best = writes.getInt(key, -1);
    // A stored value below zero means no time yet, so a first completion counts as a new best.
    // Equalling the old time does not.
    isNewBestTime = best < 0 || levelRunTimeMs < best;
    if (isNewBestTime) writes.setInt(key, levelRunTimeMs);
    bestLevelTimeMs = isNewBestTime ? levelRunTimeMs : best;
}

void GameController::LevelCompletedScreen() {
    // Both outros schedule it as well: the player sees one screen and one ad, and none over a failure.
    if (outcome_ == Outcome::Failed || gameCompleteScreen->activeSelf()) return;
    if (currentVehicle) engine().destroy(*currentVehicle);
    engine().clock().setTimeScale(kResultTimeScale);
    gameCompleteScreen->setActive(true);
    TorvexCamera->setActive(false);
    AdsHandler::Instance->VelmoInterstitial();
    AdsHandler::Instance->ShowLargeBanner();
}

void GameController::levelFailed() {
    if (decided("failure")) return;
    outcome_ = Outcome::Failed;
    engine().clock().setTimeScale(kResultTimeScale);
    gameFailedScreen->setActive(true);
    if (currentVehicle) engine().destroy(*currentVehicle);
    SoundAndMusicController::Instance->PlayMissionFailSound();
    AdsHandler::Instance->VelmoInterstitial();
    AdsHandler::Instance->ShowLargeBanner();
}

// The vehicle is only switched off here; LevelCompletedScreen destroys it later. RunCinematics
// calls this before scheduling that screen, while currentVehicle is still valid.
void GameController::DeactivateControls() {
    TorvexCamera->setActive(false);
    currentVehicle->setActive(false);
    TorvexCanvas->setActive(false);
    ArrowBtn->setActive(false);
    SteeringBtn->setActive(false);
}

// Adds 3 to the height and leaves the other coordinates and the rotation as they are.
void GameController::resetCar() {
    engine::Transform& car = currentVehicle->transform();
    car.setPosition(car.position() + engine::Vec3{0, kResetLift, 0});
}

// The bonus is written back into the level's own entry, and the countdown starts from the sum: a
// levelTime of 60 with a bonus of 15 passes 75 to StartTimer.
void GameController::increasetimeoncheck(float increasetime) {
    LevelInfo& level = levelInfo[currentLevelNo];
    level.levelTime += increasetime;
    Timer::Instance->StartTimer(level.levelTime);
    Audiotoplay = TimeAudiosound->requireComponent<engine::SoundSource>();
    Audiotoplay->play();
}

void GameController::CheckpointSound() { CheckpointSoud->requireComponent<engine::SoundSource>().play(); }

}  // namespace game
