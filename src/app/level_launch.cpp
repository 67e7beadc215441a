/*
 * Takes a game from its boot to a chosen level. It steps the game in fixed frames up to the main
 * menu, writes the choice to the preferences, loads the Loading scene and steps on until the
 * gameplay scene is active. A scene that comes too late ends the launch with an exception.
 */
#include "app/level_launch.h"

#include <stdexcept>

#include "app/game_app.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/level_content.h"
#include "platform/engine/scene.h"

namespace app {

namespace {

constexpr double kMenuWithin = 10;      // seconds from the boot to the main menu
constexpr double kGameplayWithin = 30;  // seconds through the loading scene

// Time is counted in steps, not by the clock, so a slow machine does not run out of it.
void playUntil(GameApp& app, const std::string& scene, double within) {
    for (double waited = 0; app.engine().activeScene().name() != scene; waited += LevelLaunch::kFrameSeconds) {
        if (waited > within)
            throw std::runtime_error("the " + scene + " scene did not come within " + std::to_string(int(within)) +
                                     " s; the game stayed in " + app.engine().activeScene().name());
        app.step(LevelLaunch::kFrameSeconds);
    }
}

}  // namespace

// Any set other than 0 and 1, a negative one too, gets the last key.
const char* LevelLaunch::selectedLevelKey(int levelSet) {
    switch (levelSet) {
        case 0: return "SelectedLevel";
        case 1: return "SelectedLevelNew";
        default: return "SelectedLevelNew2";
    }
}

// Boots the app itself, so the caller passes one that is not booted yet.
void LevelLaunch::start(GameApp& app, const LevelChoice& choice) {
    app.boot();
    playUntil(app, "MainMenu", kMenuWithin);
    engine::PrefsStore& prefs = app.prefs();
    prefs.setInt("FreeMode", 0);
    prefs.setInt("EnvironmentType", choice.levelSet);
    prefs.setInt("SelectedVehicle", choice.vehicle);
    for (const char* total : {"TotalLevels", "TotalLevelsNew", "TotalTerrainLevelsNew"})
        prefs.setInt(total, game::LevelContent::kLevels);
    prefs.setInt(selectedLevelKey(choice.levelSet), choice.level);
    prefs.setString("SceneToLoad", game::kGameplayScene);
    app.engine().loadScene("Loading");
    playUntil(app, game::kGameplayScene, kGameplayWithin);
}

}  // namespace app
