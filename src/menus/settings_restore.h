#pragma once
// Brings back, when the main menu starts, the settings a player expects to last from one run to the next:
// the graphics quality and the frame-rate overlay (with its switch in the settings dialog).
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/toggle.h"

namespace game {

class SettingsRestore : public engine::SceneScript {
public:
    engine::Ref<engine::Toggle> fpsToggle;

    void onStart() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
