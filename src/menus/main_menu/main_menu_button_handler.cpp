/*
 * Answers the buttons of the main menu: it switches between the main, mode and environment
 * screens, stores the player's choices, and opens outside links. The choices travel to other
 * scenes through the preferences, where the free mode flag is cleared when the menu starts and set
 * again if free drive is chosen. Scenes are left through goThroughLoading, which stores the target
 * and loads the Loading scene. Methods that need the button sound call click themselves, and those
 * without it stay silent.
 */
#include "menus/main_menu/main_menu_button_handler.h"

#include <cctype>
#include <string>

#include "ads/ads_handler.h"
#include "frame/build_settings.h"
#include "frame/pref_keys.h"
#include "menus/kit/free_drive_lock.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "sound/sound_and_music_controller.h"

namespace game {

namespace {

// The developer page's query wants the account name in URL form: spaces as "+", and anything else that
// is not plain text percent-encoded so that the link stays one link.
std::string formEncoded(const std::string& text) {
    // The two hex digits are looked up here from the high and low half of a byte: '&' is 0x26 and
    // gives "%26", so "A&B c" becomes "A%26B+c".
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, because a negative char is not valid input for isalnum and would index
    // outside the digits after the shift. Text beyond ASCII is encoded byte by byte, so the UTF-8
    // bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (c == ' ') out += '+';
        else if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return out;
}

}  // namespace

void MainMenuButtonHandler::onStart() {
    Soundmanager = engine().findObjectOfType<SoundManager>();
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    // The app open ad is shown when the stored flag is exactly 1; other values skip it.
    if (PrefKeys::AppOpen.get(prefs) == 1) AdsHandler::Instance->ShowAppOpenAd();
    // Coming back to the menu drops an earlier free drive choice, so the player is in level mode
    // until free drive is chosen again.
    PrefKeys::FreeMode.set(prefs, 0);
    MainMenuScreen->setActive(true);
    ModeSelectionScreen->setActive(false);
    SoundAndMusicController::Instance->SetMainMenuMusic();
    SoundAndMusicController::Instance->PlayMusic();
    // The lock is read at each start of the menu, so free drive opened during play shows as open
    // on return.
    showFreeDriveLock();
}

// Button and marker take opposite states from one reading of the lock, so they cannot disagree. It
// is also registered as an operation, so the lock can be read again without restarting the menu.
void MainMenuButtonHandler::showFreeDriveLock() {
    const bool open = FreeDriveLock::isOpen(engine().services().get<engine::PrefsStore>());
    FreeDriveButton->interactable = open;
    FreeDriveLockMarker->setActive(!open);
}

void MainMenuButtonHandler::startButtonPressed(std::string sceneToLoad) {
    // This button starts level play, so the flag is cleared even if free drive was chosen on the
    // mode screen before.
    PrefKeys::FreeMode.set(engine().services().get<engine::PrefsStore>(), 0);
    goThroughLoading(sceneToLoad);
    click();
}

// Free drive is chosen on the mode screen (FreemodeBtnPressed); this older button only sounds, as before.
void MainMenuButtonHandler::freeModeButtonPressed(std::string) { click(); }

// Unlike startButtonPressed, this leaves the free mode flag alone, so the choice made on the mode
// screen is carried on into the next scene.
void MainMenuButtonHandler::LoadVehicleSelection(std::string sceneToLoad) {
    log().info("vehicle selection scene is loading");
    goThroughLoading(sceneToLoad);
    // The screens are put back to the main one although the scene is being left.
    MainMenuScreen->setActive(true);
    EnvironmentSelectionScreen->setActive(false);
    ModeSelectionScreen->setActive(false);
    AdsHandler::Instance->VelmoInterstitial();
    click();
}

void MainMenuButtonHandler::EnableModeSelectionScreen() {
    ModeSelectionScreen->setActive(true);
    MainMenuScreen->setActive(false);
    click();
}

// All three screens are set, so this works as the way back from the mode screen and from the
// environment screen alike.
void MainMenuButtonHandler::EnableMainMenuScreen() {
    MainMenuScreen->setActive(true);
    ModeSelectionScreen->setActive(false);
    EnvironmentSelectionScreen->setActive(false);
    click();
}

// Sets the flag and nothing more: there is no sound and no change of screen here. It undoes an
// earlier FreemodeBtnPressed.
void MainMenuButtonHandler::LevelBasedBtnPressed() { PrefKeys::FreeMode.set(engine().services().get<engine::PrefsStore>(), 0); }

void MainMenuButtonHandler::FreemodeBtnPressed() {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    // The lock is checked again although showFreeDriveLock turns a button off, because this
    // operation can also be called by name. A refusal leaves the flag as it was and writes what
    // opens free drive to the log.
    if (!FreeDriveLock::isOpen(prefs)) {
        log().info("free drive is locked: " + FreeDriveLock::whatOpensIt());
        return;
    }
    PrefKeys::FreeMode.set(prefs, 1);
}

void MainMenuButtonHandler::EnableEnvironmentSelection() {
    EnvironmentSelectionScreen->setActive(true);
    ModeSelectionScreen->setActive(false);
    click();
}

// The number is stored as given, with no range check. The log line reads it back from the
// preferences, so it shows what was stored and not just what was asked for; the environment and
// season choices below do the same.
void MainMenuButtonHandler::ChooseWeatherType(int TypeVal) {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    PrefKeys::WeatherType.set(prefs, TypeVal);
    log().info(std::to_string(PrefKeys::WeatherType.get(prefs)));
    click();
}

void MainMenuButtonHandler::ChooseEnvironmentType(int Env) {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    PrefKeys::EnvironmentType.set(prefs, Env);
    log().info(std::to_string(PrefKeys::EnvironmentType.get(prefs)));
    click();
}

void MainMenuButtonHandler::ChooseSeason(int season) {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    PrefKeys::SelectedSeason.set(prefs, season);
    log().info("season " + std::to_string(PrefKeys::SelectedSeason.get(prefs)));
    click();
}

void MainMenuButtonHandler::moreAppsButtonPressed() {
    const BuildSettings& settings = engine().services().get<BuildSettings>();
    // The account name may hold spaces or signs such as "&", which would end the id parameter
    // early, so it is encoded first.
    openLink(settings.store.webAddress + "/store/apps/developer?id=" + formEncoded(settings.store.developerAccount));
}

void MainMenuButtonHandler::rateUsButtonPressed() {
    const BuildSettings& settings = engine().services().get<BuildSettings>();
    // The application id is joined as it stands: letters, digits, dots and underscores need no
    // encoding in a query.
    openLink(settings.store.webAddress + "/store/apps/details?id=" + settings.app.applicationId);
}

void MainMenuButtonHandler::PrivacyPolicy() { openLink(engine().services().get<BuildSettings>().store.privacyPolicy); }

// The settings box opens over the current screen; none of the menu screens is turned off.
void MainMenuButtonHandler::SettingsBtnPressed() { SettingDialogueBox->setActive(true); }

// Just the stored flag changes. AdsHandler is not called, so the effect rests with the code that
// reads RemovedAds.
void MainMenuButtonHandler::RemoveAds() {
    PrefKeys::RemovedAds.set(engine().services().get<engine::PrefsStore>(), 1);
    log().info("Ads have been removed");
}

// A developer's button for trying the ad flow; the shipped menu has none bound, and it does nothing.
void MainMenuButtonHandler::testAds() {}

// Relies on the sound controller's shared instance, as onStart does, so that instance must exist
// before a button is pressed.
void MainMenuButtonHandler::click() { SoundAndMusicController::Instance->PlayButtonPressedSound(); }

void MainMenuButtonHandler::goThroughLoading(const std::string& sceneName) {
    // The target must be stored before the load, since loadScene is told just "Loading" and the
    // name is passed on through the preferences.
    PrefKeys::SceneToLoad.set(engine().services().get<engine::PrefsStore>(), sceneName);
    engine().loadScene("Loading");
}

// All outside links of the menu leave through this one call to the device service.
void MainMenuButtonHandler::openLink(const std::string& url) { engine().services().get<engine::Device>().urlOpener.open(url); }

// The operations are registered under these names for callers that bind by name, so a renamed
// method should keep its string or have its callers changed with it.
void MainMenuButtonHandler::describe(engine::Inspector& in) {
    in.field("SettingDialogueBox", SettingDialogueBox);
    in.field("MainMenuScreen", MainMenuScreen);
    in.field("ModeSelectionScreen", ModeSelectionScreen);
    in.field("EnvironmentSelectionScreen", EnvironmentSelectionScreen);
    in.field("FreeDriveButton", FreeDriveButton);
    in.field("FreeDriveLockMarker", FreeDriveLockMarker);
    in.field("Soundmanager", Soundmanager);
    in.op("startButtonPressed", &MainMenuButtonHandler::startButtonPressed);
    in.op("freeModeButtonPressed", &MainMenuButtonHandler::freeModeButtonPressed);
    in.op("LoadVehicleSelection", &MainMenuButtonHandler::LoadVehicleSelection);
    in.op("EnableModeSelectionScreen", &MainMenuButtonHandler::EnableModeSelectionScreen);
    in.op("EnableMainMenuScreen", &MainMenuButtonHandler::EnableMainMenuScreen);
    in.op("LevelBasedBtnPressed", &MainMenuButtonHandler::LevelBasedBtnPressed);
    in.op("FreemodeBtnPressed", &MainMenuButtonHandler::FreemodeBtnPressed);
    in.op("showFreeDriveLock", &MainMenuButtonHandler::showFreeDriveLock);
    in.op("EnableEnvironmentSelection", &MainMenuButtonHandler::EnableEnvironmentSelection);
    in.op("ChooseWeatherType", &MainMenuButtonHandler::ChooseWeatherType);
    in.op("ChooseEnvironmentType", &MainMenuButtonHandler::ChooseEnvironmentType);
    in.op("ChooseSeason", &MainMenuButtonHandler::ChooseSeason);
    in.op("moreAppsButtonPressed", &MainMenuButtonHandler::moreAppsButtonPressed);
    in.op("rateUsButtonPressed", &MainMenuButtonHandler::rateUsButtonPressed);
    in.op("PrivacyPolicy", &MainMenuButtonHandler::PrivacyPolicy);
    in.op("SettingsBtnPressed", &MainMenuButtonHandler::SettingsBtnPressed);
    in.op("RemoveAds", &MainMenuButtonHandler::RemoveAds);
    in.op("testAds", &MainMenuButtonHandler::testAds);
}

}  // namespace game
