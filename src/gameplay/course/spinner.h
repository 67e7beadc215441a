#pragma once
// Turns its entity about the vertical and bobs it up and down, so that a pickup catches the eye.
#include "platform/engine/scene_script.h"

namespace game {

class Spinner : public engine::SceneScript {
public:
    float degreesPerSecond = 90;
    float bobHeight = 0.2f;  // metres either way
    float bobSeconds = 2;    // one bob up and down

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    float restY_ = 0;
    float phase_ = 0;
};

}  // namespace game
