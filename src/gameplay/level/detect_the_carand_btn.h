#pragma once
// The volume around the parked vehicle: the get-in button shows while the on-foot character stands in it.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class DetectTheCarandBtn : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> GoInsidertheCarBtn;

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void onTriggerExit(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
