#pragma once
// The camera behind a menu: it circles a point slowly, on game time. Behind a dialog, where game time
// stands and the screen keeps the world's last picture, it stands too, so that closing the dialog goes on
// from the picture the player saw rather than jumping ahead.
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"

namespace game {

class BackdropCamera : public engine::SceneScript {
public:
    engine::Vec3 focus;
    float radius = 10;
    float height = 2.6f;
    float degreesPerSecond = 4;
    float angle = 40;
    // How far beside the focus the camera looks, so that the subject stands right of the menu's buttons.
    float lookAside = 3.5f;

    void onStart() override { place(); }
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    void place();
};

}  // namespace game
