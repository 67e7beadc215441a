#pragma once
// One thing a script drew in the immediate-mode GUI pass: a label or a filled box, in screen pixels.
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/rect.h"

namespace engine {

struct GuiItem {
    enum class Kind { Label, Box };

    Kind kind = Kind::Label;
    Rect rect;
    std::string text;    // labels only
    float fontSize = 0;  // screen pixels; labels only
    Color color = Color::white();
};

}  // namespace engine
