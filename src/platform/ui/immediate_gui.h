#pragma once
// The immediate-mode GUI: scripts call label() and box() from their onGui hook, in screen pixels, and the
// renderer draws the list over every canvas after the frame. UiSystem::beginFrame empties it, so each
// frame shows only what that frame's GUI pass drew.
#include <string>
#include <vector>

#include "platform/ui/gui_item.h"

namespace engine {

class ImmediateGui {
public:
    void beginFrame() { items_.clear(); }

    void label(Rect rect, std::string text, float fontSize = 14, Color color = Color::white());
    void box(Rect rect, Color color);

    // In the order drawn: later ones on top.
    const std::vector<GuiItem>& items() const { return items_; }

private:
    std::vector<GuiItem> items_;
};

}  // namespace engine
