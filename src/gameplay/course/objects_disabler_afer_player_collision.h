#pragma once
// A pick-up that vanishes with the key-hit sound when the vehicle drives into it.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameController;

class ObjectsDisablerAferPlayerCollision : public engine::SceneScript {
public:
    engine::Ref<GameController> GPController;

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
