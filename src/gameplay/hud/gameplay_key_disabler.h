#pragma once
// A screen of key hints that comes up once the player first takes over (after the tour and the objective,
// so the level's opening screens come one at a time) and stays until its button closes it.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameplayKeyDisabler : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> KeyScreen;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void DisbletheKeyScreen();

private:
    bool shown_ = false;
};

}  // namespace game
