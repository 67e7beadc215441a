#pragma once
// Opens the exit dialog of the main menu and slows game time to a crawl behind it. The back key reaches it
// through the main screen's quit button: like every screen and dialog of the menu, the one with the focus
// answers the back key with its own back or close button, so a press on a dialog closes that dialog and
// only a press on the main screen asks to leave.
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class MainMenuBackHandler : public engine::SceneScript {
public:
    engine::EntityTemplate exitDialogTemplate;
    engine::Ref<engine::Entity> exitDialog;
    void describe(engine::Inspector& in) override;

    void showBackDialog();
};

}  // namespace game
