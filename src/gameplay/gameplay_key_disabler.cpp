/*
 * Switches KeyScreen on at start and off through a named operation; the reference must be set
 * before onStart, which uses it directly.
 */
#include "gameplay/gameplay_key_disabler.h"

#include "platform/engine/inspector.h"

namespace game {

void GameplayKeyDisabler::onStart() { KeyScreen->setActive(true); }

void GameplayKeyDisabler::DisbletheKeyScreen() { KeyScreen->setActive(false); }

void GameplayKeyDisabler::describe(engine::Inspector& in) {
    in.field("KeyScreen", KeyScreen);
    in.op("DisbletheKeyScreen", &GameplayKeyDisabler::DisbletheKeyScreen);
}

}  // namespace game
