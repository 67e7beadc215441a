/*
 * colourCheck and selectColour are registered with the inspector by name; selectColour goes by the
 * single isColourLocked flag, which stands for the whole list of colours and not for one of them.
 */
#include "menus/level_select/lock_controller.h"

#include "platform/engine/inspector.h"
#include "platform/engine/log.h"

namespace game {

void LockController::describe(engine::Inspector& in) {
    in.field("isColourLocked", isColourLocked);
    in.field("Menu", Menu);
    in.field("colours", colours);
    in.op("colourCheck", &LockController::colourCheck);
    in.op("selectColour", &LockController::selectColour);
}

void LockController::colourCheck() {
    // The first child is taken directly, so an entity put in this list needs at least one child.
    for (engine::Ref<engine::Entity>& colour : colours) colour->transform().child(0).entity().setActive(true);
}

void LockController::selectColour() {
    if (!isColourLocked) return;
    Menu->setActive(true);
    log().info("menu is open.");
}

}  // namespace game
