#pragma once
// Marks a screen or dialog whose buttons, toggles and sliders take the keyboard and gamepad focus. The
// topmost active scope in draw order owns the focus, so a dialog opened over a screen takes it and gives
// it back when it closes. Interfaces without a scope (the driving HUD) leave the arrow keys to the game.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/selectable.h"

namespace engine {

class FocusScope : public Component {
public:
    // Where the focus starts when the scope first owns it; empty: its first selectable in draw order.
    Ref<Selectable> firstSelected;
    // The last focus inside this scope, so that closing a dialog returns to the button that opened it.
    Ref<Selectable> remembered;
};

}  // namespace engine
