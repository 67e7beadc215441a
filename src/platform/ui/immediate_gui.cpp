/*
 * Appends labels and boxes to one shared list, so the order of the calls is the order of drawing.
 */
#include "platform/ui/immediate_gui.h"

#include <utility>

namespace engine {

void ImmediateGui::label(Rect rect, std::string text, float fontSize, Color color) {
    items_.push_back({GuiItem::Kind::Label, rect, std::move(text), fontSize, color});
}

void ImmediateGui::box(Rect rect, Color color) { items_.push_back({GuiItem::Kind::Box, rect, {}, 0, color}); }

}  // namespace engine
