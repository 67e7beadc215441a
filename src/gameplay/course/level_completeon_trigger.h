#pragma once
// The goal: the on-foot character entering it completes the level at once, every time.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameController;

class LevelCompleteonTrigger : public engine::SceneScript {
public:
    engine::Ref<GameController> GPController;

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
