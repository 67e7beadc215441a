#pragma once
// A plain camera for the proving ground: behind and above its target each frame, looking a little over
// it, turning with the way the target heads on the ground (not with its roll or pitch, so a car on its
// roof is still watched from behind).
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class ChaseCamera : public engine::SceneScript {
public:
    engine::Ref<engine::Transform> target;
    float distance = 8;
    float height = 3.2f;
    float lookHeight = 1.2f;
    // How quickly it catches up with where it should be, per second.
    float follow = 5;

    void onLateUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    bool placed_ = false;
};

}  // namespace game
