/*
 * Returns to the main menu, through a method registered under the name the scene's button binds
 * to.
 */
#include "ads/consent_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void ConsentScreen::BackToMainMenu() { engine().loadScene("MainMenu"); }

void ConsentScreen::describe(engine::Inspector& in) { in.op("BackToMainMenu", &ConsentScreen::BackToMainMenu); }

}  // namespace game
