#pragma once
// The script of the consent scene ("GoogleUmpScene"): its only button goes back to the main menu.
#include "platform/engine/scene_script.h"

namespace game {

class ConsentScreen : public engine::SceneScript {
public:
    void BackToMainMenu();

    void describe(engine::Inspector& in) override;
};

}  // namespace game
