#pragma once
// The colour choices of a vehicle: shows every colour's first child, and opens a menu when a locked
// colour is picked.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class LockController : public engine::SceneScript {
public:
    bool isColourLocked = true;
    engine::Ref<engine::Entity> Menu;
    engine::SceneList<engine::Ref<engine::Entity>> colours;

    void describe(engine::Inspector& in) override;
    void colourCheck();
    void selectColour();
};

}  // namespace game
