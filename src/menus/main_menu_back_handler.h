#pragma once
// Watches the back key in the main menu. On a sub-screen or over the settings dialog it steps back one
// screen; on the main screen every press opens an exit dialog, on top of any already open, and slows
// game time to a crawl behind it.
#include "menus/main_menu_button_handler.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class MainMenuBackHandler : public engine::SceneScript {
public:
    engine::EntityTemplate exitDialogTemplate;
    engine::Ref<engine::Entity> exitDialog;
    // The menu whose screens the back key steps through; empty: every press opens the exit dialog.
    engine::Ref<MainMenuButtonHandler> menu;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void showBackDialog();
};

}  // namespace game
