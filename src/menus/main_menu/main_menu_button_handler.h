#pragma once
// The main menu's buttons: the stack of screens (main, mode, level set and weather), the choices the
// later scenes read (free drive or levels, level set, weather, season), the way on to the garage through
// the loading scene, the settings dialog and the outbound links. On arrival it also asks for the app-open
// ad and starts the menu music.
#include <string>

#include "frame/sound_manager.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"

namespace game {

class MainMenuButtonHandler : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> SettingDialogueBox;
    engine::Ref<engine::Entity> MainMenuScreen;
    engine::Ref<engine::Entity> ModeSelectionScreen;
    engine::Ref<engine::Entity> EnvironmentSelectionScreen;
    engine::Ref<engine::Button> FreeDriveButton;     // the mode screen's free-drive card
    engine::Ref<engine::Entity> FreeDriveLockMarker;  // on that card while free drive is locked

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void startButtonPressed(std::string sceneToLoad);
    void freeModeButtonPressed(std::string sceneToLoad);
    void LoadVehicleSelection(std::string sceneToLoad);
    void EnableModeSelectionScreen();
    void EnableMainMenuScreen();
    void LevelBasedBtnPressed();
    // Chooses free drive once it is open; while it is locked the mode stays levels.
    void FreemodeBtnPressed();
    // The free-drive card takes presses only once free drive is open, and wears its lock till then.
    void showFreeDriveLock();
    void EnableEnvironmentSelection();
    void ChooseWeatherType(int TypeVal);
    void ChooseEnvironmentType(int Env);
    // The season the worlds are dressed in: 0 winter, 1 desert.
    void ChooseSeason(int season);
    void moreAppsButtonPressed();
    void rateUsButtonPressed();
    void PrivacyPolicy();
    void SettingsBtnPressed();
    void RemoveAds();
    void testAds();

private:
    void click();
    void goThroughLoading(const std::string& sceneName);
    void openLink(const std::string& url);

    engine::Ref<SoundManager> Soundmanager;
};

}  // namespace game
