#pragma once
// The in-level sound switch: it shows the mute or the loud picture and, when its scene starts, brings the
// volume back to the stored state, so that a player who muted in the menu plays muted.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GPSoundSettings : public engine::SceneScript {
public:
    bool Value = false;
    engine::Ref<engine::Entity> MuteBtnSprite;
    engine::Ref<engine::Entity> LoudBtnSprite;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void ChangeSoundSettings();
};

}  // namespace game
