#pragma once
// The exit and rate-us dialogs as templates: each copy is a canvas of its own over the scene, with the
// script that answers its buttons on its root; the back key presses the button that stays. The rate-us
// dialog holds game time at a crawl while it is up.
#include "platform/engine/entity_template.h"

namespace game {

engine::EntityTemplate exitDialogTemplate();
engine::EntityTemplate rateUsDialogTemplate();

}  // namespace game
