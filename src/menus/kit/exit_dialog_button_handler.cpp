/*
 * Answers the exit dialog's buttons; both answers first set the time scale back to 1.
 */
#include "menus/kit/exit_dialog_button_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void ExitDialogButtonHandler::ExitNoPressed() {
    engine().clock().setTimeScale(1);
    // The template puts this script on the dialog's root, so the whole dialog goes with it.
    engine().destroy(entity());
}

void ExitDialogButtonHandler::ExitYesPressed() {
    engine().clock().setTimeScale(1);
    log().info("Quitting Application");
    engine().requestQuit();
}

void ExitDialogButtonHandler::describe(engine::Inspector& in) {
    in.op("ExitNoPressed", &ExitDialogButtonHandler::ExitNoPressed);
    in.op("ExitYesPressed", &ExitDialogButtonHandler::ExitYesPressed);
}

}  // namespace game
