/*
 * Shows the key screen once, on the first update where a controller exists, the player can act and
 * the run is undecided. Closing it leaves shown_ set, so it does not come back.
 */
#include "gameplay/hud/gameplay_key_disabler.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/inspector.h"

namespace game {

void GameplayKeyDisabler::onUpdate() {
    if (shown_) return;
    const GameController* controller = GameController::Instance.get();
    if (!controller || !controller->playerCanAct() || controller->runDecided()) return;
    shown_ = true;
    KeyScreen->setActive(true);
}

void GameplayKeyDisabler::DisbletheKeyScreen() { KeyScreen->setActive(false); }

void GameplayKeyDisabler::describe(engine::Inspector& in) {
    in.field("KeyScreen", KeyScreen);
    in.op("DisbletheKeyScreen", &GameplayKeyDisabler::DisbletheKeyScreen);
}

}  // namespace game
