#pragma once
// The menu's sound switch: one press mutes everything heard (effects and music), the next brings it
// back, and the button's picture shows which. The menu brings back the stored state as it starts
// (restoreStoredState), so that a player who muted in an earlier run hears nothing from the first frame
// and opening the settings changes nothing.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"

namespace game {

class MuteAudio : public engine::SceneScript {
public:
    std::string HighSound;
    std::string MuteSound;
    engine::Ref<engine::Entity> SoundBtn;
    bool Value = true;
    // The button's caption, which follows the picture; empty when the button has none.
    engine::Ref<engine::Text> SoundLabel;

    void describe(engine::Inspector& in) override;

    void ChangeSoundSettings();
    // The volume, the picture and `Value` as "AudioState" says; only a stored 0 means muted.
    void restoreStoredState();

private:
    void show(bool soundOn);
};

}  // namespace game
