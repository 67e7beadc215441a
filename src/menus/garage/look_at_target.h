#pragma once
// Keeps its entity turned towards a point of the scene, so that a camera pose carried up or down by the
// garage's rig still frames its vehicle.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class LookAtTarget : public engine::SceneScript {
public:
    engine::Ref<engine::Transform> target;

    void onStart() override { aim(); }
    void onUpdate() override { aim(); }
    void describe(engine::Inspector& in) override;

private:
    void aim();
};

}  // namespace game
