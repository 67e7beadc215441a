#include "app/program/level_launch.h"

#include <stdexcept>

#include "app/program/game_app.h"
#include "frame/level_set_keys.h"
#include "frame/pref_keys.h"
#include "frame/vehicle_ownership.h"
#include "gameplay/content/level_content.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/hud/game_play_button_handler.h"
#include "menus/kit/rate_us_buttons_handler.h"
#include "platform/engine/scene.h"
#include "platform/vehicle/vehicle_catalog.h"

namespace app {

const game::PrefKey<int>& LevelLaunch::selectedLevelKey(int levelSet) { return game::LevelSetKeys::orLast(levelSet).selected; }

namespace {

constexpr double kMenuWithin = 10;      // seconds from the boot to the main menu
constexpr double kThroughLoading = 30;  // seconds through the loading scene
constexpr double kInMenu = 1;           // seconds in the main menu between levels

void playUntil(GameApp& app, const std::string& scene, double within) {
    for (double waited = 0; app.engine().activeScene().name() != scene; waited += LevelLaunch::kFrameSeconds) {
        if (waited > within)
            throw std::runtime_error("the " + scene + " scene did not come within " + std::to_string(int(within)) +
                                     " s; the game stayed in " + app.engine().activeScene().name());
        app.step(LevelLaunch::kFrameSeconds);
    }
}

void loadThroughLoading(GameApp& app, const std::string& scene) {
    game::PrefKeys::SceneToLoad.set(app.prefs(), scene);
    app.engine().loadScene("Loading");
    playUntil(app, scene, kThroughLoading);
}

// A player answers "Later" to a dialog the menu opens over itself (the rate-us one) before choosing.
void answerDialogs(GameApp& app) {
    if (auto* rateUs = app.engine().findObjectOfType<game::RateUsButtonsHandler>()) rateUs->RateUsNoPressed();
}

}  // namespace

void LevelLaunch::start(GameApp& app, const LevelChoice& choice) {
    app.boot();
    playUntil(app, "MainMenu", kMenuWithin);
    startFromMenu(app, choice);
}

void LevelLaunch::backToMenu(GameApp& app) {
    auto* buttons = app.engine().findObjectOfType<game::GamePlayButtonHandler>();
    if (!buttons) throw std::runtime_error("no home button to press: the game is in " + app.engine().activeScene().name());
    buttons->BackToHomeBtnClicked();
    playUntil(app, "MainMenu", kThroughLoading);
    // A moment in the menu, as a player's: what it opens on its first frames (a dialog) is then up.
    for (double waited = 0; waited < kInMenu; waited += kFrameSeconds) app.step(kFrameSeconds);
}

// The choices the main menu, the garage and the level selection leave, then the loading scene.
void LevelLaunch::startFromMenu(GameApp& app, const LevelChoice& choice) {
    answerDialogs(app);
    engine::PrefsStore& prefs = app.prefs();
    game::PrefKeys::FreeMode.set(prefs, 0);
    game::PrefKeys::EnvironmentType.set(prefs, choice.levelSet);
    // The vehicle is the player's, as if they had bought it in the garage.
    const auto& catalog = app.engine().services().get<engine::VehicleCatalog>();
    if (!game::VehicleOwnership::of(prefs, catalog).owns(choice.vehicle))
        prefs.setInt(game::VehicleOwnership::purchaseKey(choice.vehicle), 1);
    game::PrefKeys::SelectedVehicle.set(prefs, choice.vehicle);
    for (const game::LevelSetKeys& keys : game::LevelSetKeys::kAll) keys.total.set(prefs, game::LevelContent::kLevels);
    LevelLaunch::selectedLevelKey(choice.levelSet).set(prefs, choice.level);
    loadThroughLoading(app, game::kGameplayScene);
}

}  // namespace app
