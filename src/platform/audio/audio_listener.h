#pragma once
// The ears of the scene, on the camera the player looks through: sounds of the world (sources made
// spatial) are heard from its entity's place and facing. Of several enabled listeners the one enabled
// last hears; with none, spatial sources are heard as if at the listener.
#include "platform/engine/scene_script.h"

namespace engine {

class AudioSystem;

class AudioListener : public SceneScript {
public:
    ~AudioListener() override;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    void release();

    AudioSystem* system_ = nullptr;  // set while this listener is in the system's list
};

}  // namespace engine
