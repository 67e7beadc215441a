#pragma once
// The splash scene's hand-over: one second after the splash first shows, the main menu.
#include "platform/engine/scene_script.h"

namespace game {

class SplashHandler : public engine::SceneScript {
public:
    void onStart() override;
    void describe(engine::Inspector& in) override;

    void LoadScene();
};

}  // namespace game
