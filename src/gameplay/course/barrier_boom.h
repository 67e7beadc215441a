#pragma once
// Plays a barrier's animator: the "Open" trigger swings the boom up about its pivot, "Close" lowers it
// again. While it is down (less than a quarter open) its collider stops what drives at it.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace game {

class BarrierBoom : public engine::SceneScript {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> pivot;  // turns about its local z
    engine::Ref<engine::Collider> blocker;
    float openAngle = 80;  // degrees
    float degreesPerSecond = 100;

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    float angle() const { return angle_; }

private:
    bool opening_ = false;
    float angle_ = 0;
};

}  // namespace game
