#pragma once
// Keeps the garage screen's own buttons still while one of its dialogs is open, so that keys and the
// pointer answer only the dialog.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"

namespace game {

class GarageDialogGuard : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> dialogs;
    engine::SceneList<engine::Ref<engine::Button>> screenButtons;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
