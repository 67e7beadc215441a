#pragma once
// Brings back, when the main menu starts, the settings a player expects to last from one run to the next:
// the graphics quality, the sound (with its switch in the settings dialog) and the frame-rate overlay and
// ghost car switches. It runs on the menu's first frame, so the closed settings dialog needs no start of
// its own for any of them.
#include "menus/kit/mute_audio.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/toggle.h"

namespace game {

class SettingsRestore : public engine::SceneScript {
public:
    engine::Ref<engine::Toggle> fpsToggle, ghostToggle;
    engine::Ref<MuteAudio> soundToggle;

    void onStart() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
