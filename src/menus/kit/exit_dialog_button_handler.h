#pragma once
// The two buttons of the exit dialog: stay (the dialog closes and time runs again) or quit the game.
#include "platform/engine/scene_script.h"

namespace game {

class ExitDialogButtonHandler : public engine::SceneScript {
public:
    void describe(engine::Inspector& in) override;

    void ExitNoPressed();
    void ExitYesPressed();
};

}  // namespace game
