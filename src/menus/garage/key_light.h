#pragma once
// The garage's one sun, kept over the camera's shoulder: it turns with the camera, so that every stand
// of the round hall is lit from the same side as the player sees it.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class KeyLight : public engine::SceneScript {
public:
    engine::Ref<engine::Transform> viewer;
    float pitch = 50;      // degrees down from the horizon
    float yawOffset = 35;  // degrees to the viewer's right

    void onLateUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
