#pragma once
// The level selection's three panels (the level grid, the game mode, the vehicle), the ways on (a level,
// free drive once enough levels are open, the garage) and back, and the vehicle picked from a row of
// toggles.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

enum SELECTION_SCREENS_ENUM { LEVEL_SELECTION = 0, GAME_MODE = 1, CAR_SELECTION = 2 };

class SelectionScreensManager : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> carButtonsArray;
    std::string carPrefs = "SelectedVehicle";
    int levelToUnlockForFreeMode = 5;
    engine::Ref<engine::Entity> noticeScreen;
    engine::Ref<engine::Entity> levelSelectionPanel;
    engine::Ref<engine::Entity> carSelectionPanel;
    engine::Ref<engine::Entity> gameModePanel;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void showSelectionScreen(int selectionScreen);
    void showLevelSelectionPanel();
    void showCarSelectionPanel();
    void showGameModePanel();
    void backToMainMenu(std::string sceneToLoad);
    void freeMode(std::string sceneToLoad);
    void startGamePlay(std::string sceneToLoad);
    void NoticeOkButton();
    void carSelection(int index);
    // The vehicle panel's way to the garage, to buy and look at the vehicles.
    void openGarage();

private:
    void goThroughLoading(const std::string& sceneName);
};

}  // namespace game
