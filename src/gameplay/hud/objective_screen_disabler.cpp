/*
 * Switches off whichever entity it was given, so one handler closes both the objective screen and
 * the on-foot controls card.
 */
#include "gameplay/hud/objective_screen_disabler.h"

#include "platform/engine/inspector.h"

namespace game {

void ObjectiveScreenDisabler::OnStartButtonClicked() { ObjectiveScreen->setActive(false); }

void ObjectiveScreenDisabler::describe(engine::Inspector& in) {
    in.field("ObjectiveScreen", ObjectiveScreen);
    in.op("OnStartButtonClicked", &ObjectiveScreenDisabler::OnStartButtonClicked);
}

}  // namespace game
