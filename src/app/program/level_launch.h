#pragma once
// Starts a level the way the menus do: from the boot to the main menu, then the choices the menus leave
// in the preferences (level mode, level set, level, the vehicle bought and chosen, the totals the level
// selection stores), the scene to load, and the loading scene, until the gameplay scene is up. Every
// frame has the same length, so the same level starts the same way every time: the ground a replay is
// played back on.
#include <string>

#include "frame/pref_key.h"

namespace app {

class GameApp;

struct LevelChoice {
    int levelSet = 0;
    int level = 0;
    int vehicle = 0;

    // "SET:LEVEL", as the command line and the reports write it.
    std::string name() const { return std::to_string(levelSet) + ":" + std::to_string(level); }
};

class LevelLaunch {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // Boots `app` and plays its frames until the gameplay scene of `choice` is active; throws
    // std::runtime_error naming the scene it waited in when it does not come.
    static void start(GameApp& app, const LevelChoice& choice);
    // From a level's end back through the loading scene to the main menu: the home button pressed; throws
    // as start() does.
    static void backToMenu(GameApp& app);
    // From the main menu into the gameplay scene of `choice`; throws as start() does.
    static void startFromMenu(GameApp& app, const LevelChoice& choice);

    // The preference key the level selection writes the chosen level of `levelSet` under.
    static const game::PrefKey<int>& selectedLevelKey(int levelSet);
};

}  // namespace app
