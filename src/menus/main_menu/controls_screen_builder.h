#pragma once
// Builds the controls screen (see ControlsScreen) on `root`, an entity under a menu canvas, as a modal
// window over whatever is below it; the screen starts shown, and whoever opens it hides it until then.
#include "platform/engine/entity.h"

namespace game {

class ControlsScreen;

ControlsScreen& buildControlsScreen(engine::Entity& root);

}  // namespace game
