/*
 * Polls the key on each update and ends the tour through the GameController instance, if one
 * exists.
 */
#include "gameplay/intro_tour_skip.h"

#include "gameplay/game_controller.h"
#include "platform/engine/engine.h"

namespace game {

void IntroTourSkip::onUpdate() {
    if (engine().input().keyDown(kKey) && GameController::Instance) GameController::Instance->SkipIntroTour();
}

}  // namespace game
