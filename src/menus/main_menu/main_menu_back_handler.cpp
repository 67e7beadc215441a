/*
 * showBackDialog creates the dialog from its template, keeps a reference to the newest one, and
 * then sets the game clock to a thousandth of its speed, so ten real seconds count as 0.01 of game
 * time.
 */
#include "menus/main_menu/main_menu_back_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity_template_codec.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kDialogTimeScale = 0.001;
}  // namespace

void MainMenuBackHandler::showBackDialog() {
    exitDialog = engine().instantiate(exitDialogTemplate);
    engine().clock().setTimeScale(kDialogTimeScale);
}

void MainMenuBackHandler::describe(engine::Inspector& in) {
    in.readOnly("exitDialogTemplate", exitDialogTemplate);
    in.field("exitDialog", exitDialog);
    in.op("showBackDialog", &MainMenuBackHandler::showBackDialog);
}

}  // namespace game
