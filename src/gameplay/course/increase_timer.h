#pragma once
// A time bonus: the first collider to enter uses it up, and only the vehicle gets the bonus seconds.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameController;

class IncreaseTimer : public engine::SceneScript {
public:
    float TimetoIncrease = 0;
    engine::Ref<GameController> GPcontroller;

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
