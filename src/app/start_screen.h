#pragma once
// The script behind the placeholder menus that run until the game's own boot scene is registered: its
// buttons move on to another scene or quit the game.
#include <string>

#include "platform/engine/scene_script.h"

namespace app {

class StartScreen : public engine::SceneScript {
public:
    // Loads `nextScene`.
    void Next();
    void Quit();

    void describe(engine::Inspector& in) override;

    std::string nextScene;
};

}  // namespace app
