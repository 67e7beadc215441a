/*
 * Polls the timer, the counter text and the result screens every frame to set the panels and the
 * pause button, and pauses the level when the app is paused.
 */
#include "gameplay/hud/gameplay_hud.h"

#include "platform/engine/inspector.h"

namespace game {

// Asks for activity in the hierarchy, so a screen under an inactive parent does not count as
// showing.
bool GameplayHud::resultShowing() const {
    for (const engine::Ref<engine::Entity>& screen : resultScreens)
        if (screen->activeInHierarchy()) return true;
    return false;
}

void GameplayHud::onUpdate() {
    timerPanel->setActive(timer->isRunning);
    counterPanel->setActive(!counterText->text.empty());
    pauseButton->interactable = !resultShowing();
}

void GameplayHud::onAppPause(bool paused) {
    if (!paused || resultShowing()) return;
    // Pausing again would request the ads a second time.
    if (buttons->pauseScreen && buttons->pauseScreen->activeSelf()) return;  // paused already: leave it as it is
    buttons->pauseLevel();
}

void GameplayHud::describe(engine::Inspector& in) {
    in.field("timer", timer);
    in.field("timerPanel", timerPanel);
    in.field("counterText", counterText);
    in.field("counterPanel", counterPanel);
    in.field("pauseButton", pauseButton);
    in.field("buttons", buttons);
    in.field("resultScreens", resultScreens);
}

}  // namespace game
