/*
 * Carries out what the menu buttons ask for; describe() publishes the operations under the names
 * the buttons are wired to.
 */
#include "app/start_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace app {

void StartScreen::Next() { engine().loadScene(nextScene); }

void StartScreen::Quit() { engine().requestQuit(); }

void StartScreen::describe(engine::Inspector& in) {
    in.field("nextScene", nextScene);
    in.op("Next", &StartScreen::Next);
    in.op("Quit", &StartScreen::Quit);
}

}  // namespace app
