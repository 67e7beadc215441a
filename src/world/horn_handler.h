#pragma once
// The horn button of the driving controls: the horn sounds from its start on the press and stops on the
// release. The sound source is the script's own entity's. Its key (an Input action, or a plain key), when
// set, is the press and release.
#include <string>

#include "platform/audio/sound_source.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class HornHandler : public engine::SceneScript {
public:
    engine::Ref<engine::SoundSource> HornSound;
    std::string key;  // "" for none

    void onUpdate() override;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void PlayHornSound();
    void StopHornSound();
    // The button's own pointer events only leave a trace in the log.
    void OnPointerDown();
    void OnPointerUp();
};

}  // namespace game
