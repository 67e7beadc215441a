#pragma once
// The driving scene's overlay screens, on a canvas over the HUD and the driving controls, each a dimmed
// backdrop (which keeps the pointer off what lies under it) and a titled panel, all inactive until shown:
// the objective (its text and a start button), pause (resume, also on Escape; restart; home), completion
// (this run's time, the best time, the coins; next level, restart, home) and failure (restart, home);
// and, not dimmed, the card of the on-foot controls that follows the objective on a level that starts on
// foot. Each dimmed screen
// takes the keyboard and gamepad focus while it is up, its ring first on its way forward, and the pause
// screen holds the clock while it is up.
// Their buttons are bound to the scene's button handler by name. The panels keep clear of the large
// banner at the bottom right.
#include "gameplay/hud/game_play_button_handler.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace game {

class ScreensBuilder {
public:
    struct Screens {
        engine::Ref<engine::Entity> objectiveScreen;
        engine::Ref<engine::Entity> objectiveText;  // carries the objective's text label
        engine::Ref<engine::Entity> pauseScreen;
        engine::Ref<engine::Entity> gameCompleteScreen;
        engine::Ref<engine::Entity> gameFailedScreen;
        engine::Ref<engine::Entity> characterControllerScreen;
    };

    static Screens build(engine::Scene& scene, GamePlayButtonHandler& buttons);
};

}  // namespace game
