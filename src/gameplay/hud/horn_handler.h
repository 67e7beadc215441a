#pragma once
// The horn button of the driving controls: the horn sounds from its start while the button is held down
// (by the pointer) or its key is, and stops when the last of them lets go. The sound source is the
// script's own entity's. Its key is an Input action, or a plain key; "" for none.
#include <string>

#include "platform/audio/sound_source.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/selectable.h"

namespace game {

class HornHandler : public engine::SceneScript {
public:
    engine::Ref<engine::SoundSource> HornSound;
    engine::Ref<engine::Selectable> button;  // none: only the key
    std::string key;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void describe(engine::Inspector& in) override;

    void PlayHornSound();
    void StopHornSound();
    // The button's own pointer events only leave a trace in the log.
    void OnPointerDown();
    void OnPointerUp();

private:
    bool held() const;

    bool held_ = false;  // as last seen
};

}  // namespace game
