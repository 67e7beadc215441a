#pragma once
// A barrier that opens as the vehicle comes into its volume and closes when it has gone.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/render/animator.h"

namespace game {

class BarrierController : public engine::SceneScript {
public:
    engine::Ref<engine::Animator> anim;

    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void onTriggerExit(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
