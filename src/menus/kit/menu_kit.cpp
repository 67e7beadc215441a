/*
 * Builds menu parts in layers: element() makes a placed child, image() and label() fill one, and
 * buttons, panels, modals and dialogs are put together from these. Colours and common sizes come
 * from the shared style constants, so a change there reaches every part that uses them. For a row
 * or column, the area is cut into equal slots and each ButtonDef becomes a button in its slot,
 * bound to its handler by operation name.
 */
#include "menus/kit/menu_kit.h"

#include <cassert>

#include "menus/kit/slide_in.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/rect_layout.h"

namespace game::menu {

namespace {

using engine::RectPlacement;
using engine::Vec2;

// The colours of one button style: its face, the lip along its bottom, and its caption.
struct Look {
    engine::Color face, edge, text;
};

Look lookOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return {style::kAccent, style::kAccentEdge, style::kDarkText};
        case ButtonStyle::Danger: return {style::kDanger, style::kDangerEdge, style::kText};
        case ButtonStyle::Plain: break;
    }
    // Plain leaves the switch by break, so this return serves it and would also catch a style
    // without a case of its own.
    return {style::kPlain, style::kPlainEdge, style::kText};
}

// Icon and caption share a single text, parted by two spaces; with an empty caption the icon
// stands alone.
std::string captionOf(const ButtonDef& def) {
    if (!def.icon) return def.caption;
    return def.caption.empty() ? def.icon : std::string(def.icon) + "  " + def.caption;
}

// The i-th of n equal slots of `area` along x (a row) or y (a column, the first on top).
RectPlacement slot(const RectPlacement& area, std::size_t i, std::size_t n, float gap, bool row) {
    // sizeDelta is read as the full size of the area, so the area needs a fixed size, not
    // stretched anchors.
    const float count = static_cast<float>(n), index = static_cast<float>(i);
    RectPlacement out = area;
    if (row) {
        float width = (area.sizeDelta.x - gap * (count - 1)) / count;
        out.sizeDelta.x = width;
        // The first two terms find the area's left edge. A position places the pivot and not the
        // edge, so the pivot's share of the slot's width is added before stepping on by whole
        // slots and gaps.
        out.anchoredPosition.x = area.anchoredPosition.x - area.sizeDelta.x * area.pivot.x + width * out.pivot.x + index * (width + gap);
    } else {
        float height = (area.sizeDelta.y - gap * (count - 1)) / count;
        out.sizeDelta.y = height;
        // y grows upwards, so this starts at the area's top edge and steps down. An area 536 high
        // at position 0 with its pivot at the top, cut in three with a gap of 28, gives slots 160
        // high at 0, -188 and -376.
        out.anchoredPosition.y = area.anchoredPosition.y + area.sizeDelta.y * (1 - area.pivot.y) - height * (1 - out.pivot.y) -
                                 index * (height + gap);
    }
    return out;
}

std::vector<engine::Button*> spread(engine::Entity& parent, const RectPlacement& area, const std::vector<ButtonDef>& defs,
                                    float gap, bool row) {
    // The result keeps the order of the defs. With no defs the loop does not run, so slot() never
    // divides by zero.
    std::vector<engine::Button*> out;
    for (std::size_t i = 0; i < defs.size(); ++i) out.push_back(&button(parent, slot(area, i, defs.size(), gap, row), defs[i]));
    return out;
}

}  // namespace

engine::Entity& canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    engine::Entity& e = scene.createEntity(name);
    e.addComponent<engine::Canvas>(sortOrder);
    return e;
}

engine::Entity& element(engine::Entity& parent, const std::string& name, const RectPlacement& placement) {
    engine::Entity& e = parent.scene().createEntity(name, &parent.transform());
    e.addComponent<engine::RectLayout>(placement);
    return e;
}

engine::Image& image(engine::Entity& parent, const std::string& name, const RectPlacement& placement, engine::Color color) {
    auto& img = element(parent, name, placement).addComponent<engine::Image>(color);
    // Decoration must not catch the pointer, or it would take clicks meant for the button it lies
    // on.
    img.raycastTarget = false;
    return img;
}

engine::Text& label(engine::Entity& parent, const std::string& name, const RectPlacement& placement, const std::string& text,
                    float fontSize, engine::Color color, engine::TextAlignment alignment) {
    auto& t = element(parent, name, placement).addComponent<engine::Text>(text, fontSize, color);
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(engine::Entity& parent, const RectPlacement& placement, const ButtonDef& def) {
    assert(def.handler && "a menu button needs the script that handles it: set ButtonDef::handler");
    const Look look = lookOf(def.style);
    engine::Entity& e = element(parent, def.name, placement);
    // The face is added directly because image() would turn off its raycastTarget, and the button
    // needs it to be hit.
    e.addComponent<engine::Image>(look.face);
    auto& b = e.addComponent<engine::Button>(def.key);
    // Null arguments become an empty array, so the operation is bound with an array of none.
    b.onClick.add(def.handler, def.op, def.args.is_null() ? engine::json::array() : def.args);
    // A darker lip along the bottom gives the flat face some depth.
    image(e, "Edge", {{0, 0}, {1, 0}, {0, 0}, {0, 10}, {0.5f, 0}}, look.edge);
    label(e, "Label", RectPlacement::stretched(8), captionOf(def), style::kCaptionSize, look.text);
    return b;
}

std::vector<engine::Button*> buttonRow(engine::Entity& parent, const RectPlacement& area, const std::vector<ButtonDef>& defs,
                                       float gap) {
    return spread(parent, area, defs, gap, true);
}

std::vector<engine::Button*> buttonColumn(engine::Entity& parent, const RectPlacement& area,
                                          const std::vector<ButtonDef>& defs, float gap) {
    return spread(parent, area, defs, gap, false);
}

engine::Entity& screen(engine::Entity& canvas, const std::string& name) {
    engine::Entity& e = element(canvas, name, RectPlacement::stretched());
    e.addComponent<engine::FocusScope>();
    return e;
}

engine::Entity& panel(engine::Entity& parent, const std::string& name, const RectPlacement& placement, const std::string& title,
                      const char* icon) {
    engine::Entity& rim = element(parent, name, placement);
    // The rim is a full-size picture with the face inset by 4 over it, which leaves a border 4
    // wide. The rim is also what is returned, so content is placed against the panel's outer edge.
    rim.addComponent<engine::Image>(style::kPanelEdge);
    image(rim, "Face", RectPlacement::stretched(4), style::kPanel);
    // Lowered by 4 and narrower by 8, the band stays inside the rim at the top and on both sides.
    engine::Image& band = image(rim, "Band", {{0, 1}, {1, 1}, {0, -4}, {-8, style::kBandHeight}, {0.5f, 1}}, style::kBand);
    label(band.entity(), "Title", RectPlacement::stretched(), icon ? std::string(icon) + "  " + title : title, style::kTitleSize,
          style::kText);
    return rim;
}

engine::Entity& modal(engine::Entity& root, const std::string& title, Vec2 size, const char* icon) {
    // A root that already has a layout keeps its own placement; one without is stretched over its
    // parent.
    if (!root.getComponent<engine::RectLayout>()) root.addComponent<engine::RectLayout>(RectPlacement::stretched());
    root.addComponent<engine::Image>(style::kDim);  // catches the pointer, so the screen behind cannot be clicked
    root.addComponent<engine::FocusScope>();
    engine::Entity& box = panel(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size}, title, icon);
    // It sits on the panel and not on the root, so the dimmed cover does not slide along.
    box.addComponent<SlideIn>();
    return box;
}

engine::Entity& dialog(engine::Entity& root, const std::string& title, const std::string& message,
                       const std::vector<ButtonDef>& buttons, Vec2 size) {
    engine::Entity& box = modal(root, title, size);
    label(box, "Message", {{0, 0}, {1, 1}, {0, 40}, {-120, -(style::kBandHeight + style::kButtonHeight + 120)}}, message,
          style::kBodySize, style::kText);
    // At the default width of 1100 the row is 940 wide; two buttons with the default gap of 40 are
    // 450 each, centred at -245 and 245.
    buttonRow(box, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {size.x - 160, style::kButtonHeight}, {0.5f, 0}}, buttons);
    return box;
}

}  // namespace game::menu
