/*
 * Builds the two menu scenes from code. Each builder first makes a canvas carrying a StartScreen
 * script and a title, then hangs buttons under it whose clicks run operations of that script by
 * name. The scenes name each other as the next one, so "Next" leads back and forth between them.
 */
#include "app/start_scenes.h"

#include <string>

#include "app/start_screen.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace app {

namespace {

using engine::Entity;

StartScreen& addCanvas(engine::Scene& scene, const std::string& title, std::string nextScene) {
    Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& screen = canvas.addComponent<StartScreen>();
    screen.nextScene = std::move(nextScene);
    Entity& label = scene.createEntity("Title", &canvas.transform());
    label.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 1}, {0.5f, 1}, {0, -200}, {1200, 160}});
    label.addComponent<engine::Text>(title, 96);
    return screen;
}

// A button `y` reference pixels below the centre, with a label, that runs `op` on `screen` when clicked
// or when `key` is pressed.
void addButton(StartScreen& screen, const std::string& name, const std::string& caption, float y,
               const std::string& op, std::string key = {}) {
    // Taken from the screen's own entity, so the button lands in the scene its canvas belongs to.
    engine::Scene& scene = screen.entity().scene();
    Entity& button = scene.createEntity(name, &screen.transform());
    // `y` counts downward and the placement's offset upward: Quit's 160 becomes -160.
    button.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -y}, {480, 120}});
    button.addComponent<engine::Image>(engine::Color{0.25f, 0.2f, 0.15f, 1});
    // `op` is looked up by its text, so it has to match a name StartScreen::describe() registers.
    button.addComponent<engine::Button>(std::move(key)).onClick.add(&screen, op);
    Entity& label = scene.createEntity("Label", &button.transform());
    label.addComponent<engine::Text>(caption, 48);
}

}  // namespace

void StartScenes::buildStart(engine::Scene& scene) {
    StartScreen& screen = addCanvas(scene, "Mudtrack", "Hello");
    addButton(screen, "PlayButton", "Play", 0, "Next", "Return");
    addButton(screen, "QuitButton", "Quit", 160, "Quit", "Escape");
}

// Back is the same "Next" operation as Play; only `nextScene` differs. Escape returns to the start
// here, while there it quits.
void StartScenes::buildHello(engine::Scene& scene) {
    StartScreen& screen = addCanvas(scene, "Hello", "Start");
    addButton(screen, "BackButton", "Back", 0, "Next", "Escape");
}

}  // namespace app
