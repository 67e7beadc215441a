/*
 * Passes a press on to the onClick listeners while the button is interactable.
 */
#include "platform/ui/button.h"

namespace engine {

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke(*this, "onClick");
    return true;
}

}  // namespace engine
