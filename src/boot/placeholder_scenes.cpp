// Provisional: each scene here is replaced by its own scene function as it is built.
#include "boot/placeholder_scenes.h"

#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "sound/sound_and_music_controller.h"
#include "sound/sound_and_music_objects.h"

namespace game {

namespace {

using engine::Entity;

// The buttons' handler: goes somewhere through the loading scene, as the real menus will, or quits.
class PlaceholderMenu : public engine::SceneScript {
public:
    void describe(engine::Inspector& in) override {
        in.op("GoThroughLoading", &PlaceholderMenu::GoThroughLoading);
        in.op("Quit", &PlaceholderMenu::Quit);
    }

    void GoThroughLoading(std::string sceneName) {
        PrefKeys::SceneToLoad.set(engine().services().get<engine::PrefsStore>(), sceneName);
        engine().loadScene("Loading");
    }
    void Quit() { engine().requestQuit(); }
};

// Starts the menu music on its first frame, as the main menu will.
class PlaceholderMusic : public engine::SceneScript {
public:
    void onStart() override {
        SoundAndMusicController::Instance->SetMainMenuMusic();
        SoundAndMusicController::Instance->PlayMusic();
    }
};

// A button that goes to `scene` through loading, or quits when there is none; `key` also presses it.
struct Exit {
    const char* button;
    const char* caption;
    const char* scene;
    const char* key = "";
};

void buildPlaceholder(engine::Scene& scene, const std::string& title, const std::vector<Exit>& exits) {
    Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& menu = canvas.addComponent<PlaceholderMenu>();
    Entity& label = scene.createEntity("Title", &canvas.transform());
    label.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 1}, {0.5f, 1}, {0, -200}, {1400, 160}});
    label.addComponent<engine::Text>(title, 96);
    float y = 0;
    for (const Exit& exit : exits) {
        Entity& button = scene.createEntity(exit.button, &canvas.transform());
        button.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {560, 120}});
        button.addComponent<engine::Image>(engine::Color{0.25f, 0.2f, 0.15f, 1});
        auto& onClick = button.addComponent<engine::Button>(exit.key).onClick;
        if (exit.scene) onClick.add(&menu, "GoThroughLoading", engine::json::array({exit.scene}));
        else onClick.add(&menu, "Quit");
        scene.createEntity("Label", &button.transform()).addComponent<engine::Text>(exit.caption, 48);
        y -= 160;
    }
}

void buildMainMenu(engine::Scene& scene) {
    buildPlaceholder(scene, "MainMenu",
                     {{"GarageButton", "Garage", "VehicleSelection"},
                      {"LevelsButton", "Levels", "LevelSelection"},
                      {"PlayButton", "Drive", "GamePlay"},
                      {"QuitButton", "Quit", nullptr, "Escape"}});
    scene.createEntity("MenuMusic").addComponent<PlaceholderMusic>();
    // A copy of the boot controller, as a menu scene that can also be played on its own carries one; it
    // removes itself on its first frame.
    placeSoundAndMusicController(scene);
}

void buildWithWayHome(engine::Scene& scene, const std::string& title) {
    buildPlaceholder(scene, title, {{"MainMenuButton", "Main menu", "MainMenu", "Escape"}});
}

}  // namespace

void registerPlaceholderScenes(engine::Engine& engine) {
    engine::SceneLoader& scenes = engine.scenes();
    scenes.add("MainMenu", buildMainMenu);
    scenes.add("LevelSelection", [](engine::Scene& scene) { buildWithWayHome(scene, "LevelSelection"); });
}

}  // namespace game
