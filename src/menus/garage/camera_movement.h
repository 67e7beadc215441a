#pragma once
// Glides the garage camera to the pose of the vehicle on show: each frame it covers the same share of
// the remaining way, so it slows as it arrives, and it stops within 0.1 units of the pose.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class Carselection;

class CameraMovement : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Transform>> camPositions;  // one per vehicle, in browsing order
    engine::Ref<engine::Entity> MainCam;
    engine::Ref<Carselection> vehicleController;
    float speed = 0;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
