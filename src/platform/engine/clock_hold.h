#pragma once
// Put on a panel that stops the game (a pause screen, a dialog): while the panel is up, game time runs at
// `timeScale` or slower, whatever other panels opening and closing over it set; it lets go when the panel
// closes, or goes with its scene.
#include "platform/engine/scene_script.h"

namespace engine {

class ClockHold : public SceneScript {
public:
    double timeScale = 0;

    void onEnable() override;
    void onDisable() override;
    void describe(Inspector& in) override;
};

}  // namespace engine
