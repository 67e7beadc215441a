#pragma once
// One link of a checkpoint chain. The scene makes only the chain's first link active; the vehicle passing
// a link activates the next and removes this one, and passing the last completes the level a second later.
// Each link fires once.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class checkPoint : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> nextCheckPoint;  // none on the last link
    bool flag = false;                           // armed

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;

    void GameComplete();
};

}  // namespace game
