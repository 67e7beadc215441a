#pragma once
// Keeps the driving HUD in step with the level: the countdown's panel shows once a countdown runs, the
// pickup counter's once a collectible has written it, and the pause button (and its Escape key) works only
// while no result screen is up, since those screens have their own ways out. A player who leaves the game
// (the app sent to the background) where the pause button works comes back to the level paused, as if they
// had pressed it on the way out; coming back resumes nothing.
#include "gameplay/hud/game_play_button_handler.h"
#include "gameplay/level/timer.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class GameplayHud : public engine::SceneScript {
public:
    engine::Ref<Timer> timer;
    engine::Ref<engine::Entity> timerPanel;
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Entity> counterPanel;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<GamePlayButtonHandler> buttons;  // pauses the level when the player leaves the game
    engine::SceneList<engine::Ref<engine::Entity>> resultScreens;

    void onUpdate() override;
    void onAppPause(bool paused) override;
    void describe(engine::Inspector& in) override;

private:
    bool resultShowing() const;
};

}  // namespace game
