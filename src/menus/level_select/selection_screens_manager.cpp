/*
 * Runs the level selection scene: it starts on the level grid, sets the vehicle cards to what the
 * player owns, then lets buttons switch panels or leave. Every way out goes through
 * goThroughLoading, which stores the name of the target scene in the preferences and loads the
 * Loading scene. The vehicle index ties the cards, the prices and the stored choice together.
 * Ownership is worked out afresh from the preferences and prices for the card locks and again for
 * each pick.
 */
#include "menus/level_select/selection_screens_manager.h"

#include "ads/ads_handler.h"
#include "frame/pref_keys.h"
#include "menus/kit/free_drive_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/toggle.h"

namespace game {

namespace {
// Counted from 0, so index 2 is the card's third child; reordering a card's children changes which
// one is shown as the lock.
constexpr int kLockMarker = 2;
}  // namespace

void SelectionScreensManager::onStart() {
    showSelectionScreen(LEVEL_SELECTION);
    manageVehicleLocksInStart();
}

// All three panels go off before one comes on, so exactly one is left showing. A number outside
// the enum, such as 7, falls to the default and shows the level grid.
void SelectionScreensManager::showSelectionScreen(int selectionScreen) {
    carSelectionPanel->setActive(false);
    levelSelectionPanel->setActive(false);
    gameModePanel->setActive(false);
    switch (selectionScreen) {
        case GAME_MODE: gameModePanel->setActive(true); break;
        case CAR_SELECTION: carSelectionPanel->setActive(true); break;
        default: levelSelectionPanel->setActive(true); break;
    }
}

void SelectionScreensManager::showLevelSelectionPanel() {
    gameModePanel->setActive(false);
    levelSelectionPanel->setActive(true);
    carSelectionPanel->setActive(false);
}

void SelectionScreensManager::showCarSelectionPanel() {
    carSelectionPanel->setActive(true);
    gameModePanel->setActive(false);
    levelSelectionPanel->setActive(false);
}

void SelectionScreensManager::showGameModePanel() {
    gameModePanel->setActive(true);
    carSelectionPanel->setActive(false);
    levelSelectionPanel->setActive(false);
}

void SelectionScreensManager::backToMainMenu(std::string sceneToLoad) {
    log().info("back to Main Menu");
    goThroughLoading(sceneToLoad);
}

void SelectionScreensManager::freeMode(std::string sceneToLoad) {
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    log().info("free mode unlock count " + std::to_string(PrefKeys::UnlockedLevelsCount.get(prefs)));
    // While free drive is locked the notice comes up and the call ends before the free mode flag,
    // the level or the scene to load is written.
    if (!FreeDriveLock::isOpen(prefs)) {
        noticeScreen->setActive(true);
        return;
    }
    // Free drive of the world chosen in the menu, from its first record, so that it starts in the vehicle.
    PrefKeys::FreeMode.set(prefs, 1);
    levelManager->selectLevel(0);
    goThroughLoading(sceneToLoad);
}

void SelectionScreensManager::startGamePlay(std::string sceneToLoad) {
    log().info("Vehcile num in Level Selection is" +
                std::to_string(PrefKeys::SelectedVehicle.get(engine().services().get<engine::PrefsStore>())));
    goThroughLoading(sceneToLoad);
    AdsHandler::Instance->VelmoInterstitial();
}

void SelectionScreensManager::NoticeOkButton() { noticeScreen->setActive(false); }

void SelectionScreensManager::carSelection(int index) {
    // A call for a card whose toggle is off changes nothing, so a card being switched off cannot
    // overwrite the choice of the one switched on.
    if (!carButtonsArray[index]->requireComponent<engine::Toggle>().isOn()) return;
    // Ownership is asked again here, because this operation can be called by name without going
    // through the toggle's interactable state.
    if (!ownership().owns(index)) {
        log().info("car selection index " + std::to_string(index) + " refused: the vehicle is not bought");
        return;
    }
    // carPrefs starts as the SelectedVehicle key, the one startGamePlay logs; a scene that sets
    // another key here stores the pick apart from it.
    engine().services().get<engine::PrefsStore>().setInt(carPrefs, index);
    log().info("car selection index " + std::to_string(index));
}

// The position in carButtonsArray is the vehicle's index, so cards and vehiclePrices must keep the
// same order.
void SelectionScreensManager::manageVehicleLocksInStart() {
    const VehicleOwnership owned = ownership();
    for (int i = 0; i < carButtonsArray.size(); ++i) {
        engine::Entity& card = *carButtonsArray[i];
        const bool mine = owned.owns(i);
        card.requireComponent<engine::Toggle>().interactable = mine;
        const auto& children = card.transform().children();
        // The index must be below the child count: three children pass, two throw. Cards before
        // the faulty one have been set by then, and those after it have not.
        if (static_cast<int>(children.size()) <= kLockMarker)
            throw engine::EngineError("the vehicle card '" + card.name() + "' has no lock marker (its third child)");
        // The marker is the opposite of the toggle: an owned vehicle can be picked and its marker
        // is hidden.
        children[kLockMarker]->entity().setActive(!mine);
    }
}

VehicleOwnership SelectionScreensManager::ownership() const {
    // The prices are copied into the ownership object on each call, so a changed price list or a
    // new purchase counts from the next call.
    return VehicleOwnership(engine().services().get<engine::PrefsStore>(), {vehiclePrices.begin(), vehiclePrices.end()});
}

void SelectionScreensManager::openGarage() {
    log().info("garage is loading");
    goThroughLoading("VehicleSelection");
}

void SelectionScreensManager::goThroughLoading(const std::string& sceneName) {
    // The target is stored before the load is asked for, since loadScene is given just "Loading"
    // and the target travels in the preferences.
    PrefKeys::SceneToLoad.set(engine().services().get<engine::PrefsStore>(), sceneName);
    engine().loadScene("Loading");
}

void SelectionScreensManager::describe(engine::Inspector& in) {
    in.field("carButtonsArray", carButtonsArray);
    in.field("carPrefs", carPrefs);
    in.field("vehiclePrices", vehiclePrices);
    in.field("levelManager", levelManager);
    in.field("noticeScreen", noticeScreen);
    in.field("levelSelectionPanel", levelSelectionPanel);
    in.field("carSelectionPanel", carSelectionPanel);
    in.field("gameModePanel", gameModePanel);
    in.op("showSelectionScreen", &SelectionScreensManager::showSelectionScreen);
    in.op("showLevelSelectionPanel", &SelectionScreensManager::showLevelSelectionPanel);
    in.op("showCarSelectionPanel", &SelectionScreensManager::showCarSelectionPanel);
    in.op("showGameModePanel", &SelectionScreensManager::showGameModePanel);
    in.op("backToMainMenu", &SelectionScreensManager::backToMainMenu);
    in.op("freeMode", &SelectionScreensManager::freeMode);
    in.op("startGamePlay", &SelectionScreensManager::startGamePlay);
    in.op("NoticeOkButton", &SelectionScreensManager::NoticeOkButton);
    in.op("carSelection", &SelectionScreensManager::carSelection);
    in.op("manageVehicleLocksInStart", &SelectionScreensManager::manageVehicleLocksInStart);
    in.op("openGarage", &SelectionScreensManager::openGarage);
}

}  // namespace game
