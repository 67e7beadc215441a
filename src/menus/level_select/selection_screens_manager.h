#pragma once
// The level selection's three panels (the level grid, the game mode, the vehicle), the ways on (a level,
// free drive in the chosen world once it is open, the garage) and back, and the vehicle picked from a row
// of toggles, where only the vehicles the player owns can be picked.
#include <string>

#include "frame/pref_keys.h"
#include "frame/vehicle_ownership.h"
#include "menus/level_select/level_manager.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

enum SELECTION_SCREENS_ENUM { LEVEL_SELECTION = 0, GAME_MODE = 1, CAR_SELECTION = 2 };

class SelectionScreensManager : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> carButtonsArray;
    std::string carPrefs{PrefKeys::SelectedVehicle.name};
    engine::SceneList<int> vehiclePrices;  // what each vehicle of carButtonsArray costs in the garage
    engine::Ref<LevelManager> levelManager;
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
    // A vehicle not owned keeps its lock marker (its card's third child) and cannot be picked.
    void manageVehicleLocksInStart();
    // The vehicle panel's way to the garage, to buy and look at the vehicles.
    void openGarage();

private:
    void goThroughLoading(const std::string& sceneName);
    VehicleOwnership ownership() const;
};

}  // namespace game
