#pragma once
// A screen of key hints shown from the scene's first frame until its button closes it.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameplayKeyDisabler : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> KeyScreen;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void DisbletheKeyScreen();
};

}  // namespace game
