/*
 * Polls the dialogs at each update and writes the outcome to every listed button, overwriting any
 * other setting of interactable; an empty dialog list enables them all.
 */
#include "menus/garage/garage_dialog_guard.h"

#include <algorithm>

#include "platform/engine/inspector.h"

namespace game {

void GarageDialogGuard::onUpdate() {
    const bool open = std::any_of(dialogs.begin(), dialogs.end(), [](const auto& dialog) { return dialog->activeSelf(); });
    for (engine::Ref<engine::Button>& button : screenButtons) button->interactable = !open;
}

void GarageDialogGuard::describe(engine::Inspector& in) {
    in.field("dialogs", dialogs);
    in.field("screenButtons", screenButtons);
}

}  // namespace game
