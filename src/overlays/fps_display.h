#pragma once
// The frame-rate overlay: frames counted over short windows of real time, drawn as "FPS:60" across the
// bottom tenth of the screen. While it shows, the screens are laid out above that strip, so that it covers
// none of them. The settings switch it on and off for every scene of the run and the next runs (see show()).
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace engine {
class Engine;
}

namespace game {

class FpsDisplay : public engine::SceneScript {
public:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    void onGui() override;
    void describe(engine::Inspector& in) override;

    // Puts the overlay up, kept across scene loads, or takes it down; a second call changes nothing.
    static void show(engine::Engine& engine, bool shown);

private:
    // The strip the readout is drawn in: the bottom tenth of the screen, in whole pixels.
    static int stripHeight(int screenHeight) { return screenHeight / 10; }

    static inline engine::Ref<FpsDisplay> shown_;

    float interval = 0.2f;
    float startTime = 0;
    float dt = 0;
    int flameCnt = 0;
    int fps = 0;
};

}  // namespace game
