/*
 * Reads the stored choices at the menu's start and applies them. A switch that is not set is
 * passed over, while the quality and the overlay are still applied.
 */
#include "menus/main_menu/settings_restore.h"

#include <string>

#include "frame/pref_keys.h"
#include "menus/main_menu/mainmenu_settings_handler.h"
#include "overlays/fps_display.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void SettingsRestore::onStart() {
    MainmenuSettingsHandler::applyStoredQuality(engine());
    if (soundToggle) soundToggle->restoreStoredState();
    const bool fps = PrefKeys::ShowFps.get(engine().services().get<engine::PrefsStore>()) == 1;
    FpsDisplay::show(engine(), fps);
    // Set without notifying, so that showing the stored choice does not count as the player
    // changing it.
    if (fpsToggle) fpsToggle->setIsOnWithoutNotify(fps);
    const bool ghost = PrefKeys::GhostCar.get(engine().services().get<engine::PrefsStore>()) == 1;
    if (ghostToggle) ghostToggle->setIsOnWithoutNotify(ghost);
}

void SettingsRestore::describe(engine::Inspector& in) {
    in.field("fpsToggle", fpsToggle);
    in.field("ghostToggle", ghostToggle);
    in.field("soundToggle", soundToggle);
}

}  // namespace game
