#include "gameplay/intro_tour_skip.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"

namespace game {

// Under a pause screen or a dialog the tour waits with the rest of the game, and so does its skip.
void IntroTourSkip::onUpdate() {
    if (engine().clock().timeStands()) return;
    if (engine().input().keyDown(kKey) && GameController::Instance) GameController::Instance->SkipIntroTour();
}

}  // namespace game
