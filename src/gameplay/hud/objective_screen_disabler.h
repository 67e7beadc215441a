#pragma once
// The objective screen's start button: it closes the screen.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class ObjectiveScreenDisabler : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> ObjectiveScreen;

    void describe(engine::Inspector& in) override;

    void OnStartButtonClicked();
};

}  // namespace game
