#pragma once
// The menu's sound switch: one press mutes everything heard (effects and music), the next brings it
// back, and the button's picture shows which. It starts from the stored state, so that the picture never
// claims sound the player switched off in an earlier run.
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

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void ChangeSoundSettings();

private:
    void show(bool soundOn);
};

}  // namespace game
