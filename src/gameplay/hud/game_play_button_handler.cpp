/*
 * Handles the buttons that pause, resume or leave a level. Pausing and resuming switch the pause
 * screen, the clock's time scale and the banner together. The ways out all end in leaveFor, which
 * stores the target scene's name and then loads the loading scene. Next level also stores the new
 * level index first, so the choice is in the prefs before the scene changes.
 */
#include "gameplay/hud/game_play_button_handler.h"

#include <algorithm>

#include "ads/ads_handler.h"
#include "frame/game_settings.h"
#include "frame/level_set_keys.h"
#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

// The next-level button's bound when the level selection has not stored its count.
constexpr int kDefaultTotalLevels = 10;

}  // namespace

// The count is read once here, so a later change to the stored value does not move the next-level
// bound of this instance.
void GamePlayButtonHandler::onCreate() {
    totalLevels = PrefKeys::TotalLevels.get(engine().services().get<engine::PrefsStore>(), kDefaultTotalLevels);
    Soundmanager = engine().findObjectOfType<SoundManager>();
}

void GamePlayButtonHandler::PauseBtnClicked() {
    click();
    pauseLevel();
}

// Makes no click sound itself, since GameplayHud also calls it when the app goes to the
// background, where no button was pressed.
void GamePlayButtonHandler::pauseLevel() {
    showPauseScreen(true);
    engine().clock().setTimeScale(GameSettings::Instance->pausedTimeScale);
    AdsHandler::Instance->VelmoInterstitial();
    AdsHandler::Instance->ShowLargeBanner();
}

void GamePlayButtonHandler::ResumeBtnClicked() {
    click();
    showPauseScreen(false);
    engine().clock().setTimeScale(GameSettings::Instance->resumedTimeScale);
    AdsHandler::Instance->ShowBannerOnTop();
}

void GamePlayButtonHandler::NextLevelBtnClicked() {
    click();
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    const PrefKey<int>& key = LevelSetKeys::orLast(PrefKeys::EnvironmentType.get(prefs)).selected;
    // In wide ints, so that no stored value can overflow; with no levels counted the bound would fall below
    // zero, and the first level is then the one to play.
    const long long last = std::max(static_cast<long long>(totalLevels) - 1, 0LL);
    // With 10 levels the last index is 9: a stored 3 becomes 4, while a stored 9 stays 9 and the
    // last level is played again. A negative stored value such as -5 ends up at 0.
    key.set(prefs, static_cast<int>(std::clamp(static_cast<long long>(key.get(prefs)) + 1, 0LL, last)));
    leaveFor("GamePlay");
}

void GamePlayButtonHandler::RestartBtnClicked() {
    click();
    leaveFor("GamePlay");
}

void GamePlayButtonHandler::BackToHomeBtnClicked() {
    click();
    leaveFor("MainMenu");
}

void GamePlayButtonHandler::click() {
    if (Soundmanager) Soundmanager->PlayButtonClickedSound();
}

// A missing pause screen is only logged, so the callers still change the time scale and the ads.
void GamePlayButtonHandler::showPauseScreen(bool shown) {
    if (pauseScreen) pauseScreen->setActive(shown);
    else log().error("Pause Screen Missing!!!");
}

// The time scale has to be reset here because a level left from the pause screen is still running
// at the paused scale.
void GamePlayButtonHandler::leaveFor(const char* sceneName) {
    PrefKeys::SceneToLoad.set(engine().services().get<engine::PrefsStore>(), sceneName);
    engine().loadScene(GameSettings::Instance->loadingSceneName);
    engine().clock().setTimeScale(GameSettings::Instance->resumedTimeScale);
}

void GamePlayButtonHandler::describe(engine::Inspector& in) {
    in.field("car", car);
    in.field("pauseScreen", pauseScreen);
    in.field("totalLevels", totalLevels);
    in.field("Soundmanager", Soundmanager);
    in.op("PauseBtnClicked", &GamePlayButtonHandler::PauseBtnClicked);
    in.op("ResumeBtnClicked", &GamePlayButtonHandler::ResumeBtnClicked);
    in.op("RestartBtnClicked", &GamePlayButtonHandler::RestartBtnClicked);
    in.op("NextLevelBtnClicked", &GamePlayButtonHandler::NextLevelBtnClicked);
    in.op("BackToHomeBtnClicked", &GamePlayButtonHandler::BackToHomeBtnClicked);
}

}  // namespace game
