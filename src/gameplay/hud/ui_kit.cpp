/*
 * Builds interface parts as child entities with a rectangle layout and one or two components on
 * top. The other helpers all go through element, and both kinds of button go through face, so a
 * change there reaches the whole look. The helpers return references to what they made, and
 * callers use these to adjust or bind the part afterwards.
 */
#include "gameplay/hud/ui_kit.h"

#include "platform/engine/scene.h"
#include "platform/ui/rect_layout.h"

namespace game::ui {

engine::Entity& element(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement) {
    engine::Entity& e = parent.scene().createEntity(name, &parent.transform());
    e.addComponent<engine::RectLayout>(placement);
    return e;
}

engine::Image& image(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                     engine::Color color) {
    return element(parent, name, placement).addComponent<engine::Image>(color);
}

engine::Text& label(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                    const std::string& text, float fontSize, engine::Color color, engine::TextAlignment alignment) {
    auto& t = element(parent, name, placement).addComponent<engine::Text>(text, fontSize, color);
    t.alignment = alignment;
    // Text would otherwise catch the pointer in front of the button or panel it is written on.
    t.raycastTarget = false;
    return t;
}

namespace {

// The image on the button's own entity is its pointer surface: the edge and the caption laid over
// it both let the pointer through.
engine::Button& face(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                     const std::string& caption, ButtonWeight weight, const std::string& key) {
    const bool primary = weight == ButtonWeight::Primary;
    engine::Entity& e = element(parent, name, placement);
    e.addComponent<engine::Image>(primary ? colors::kAccent : colors::kPlainButton);
    auto& b = e.addComponent<engine::Button>(key);
    // A darker edge along the bottom gives the flat button a little depth.
    image(e, "Edge", {{0, 0}, {1, 0}, {0, 0}, {0, 8}, {0.5f, 0}},
          primary ? engine::Color{0.72f, 0.38f, 0.05f, 1} : engine::Color{0.16f, 0.15f, 0.13f, 1})
        .raycastTarget = false;
    label(e, "Label", engine::RectPlacement::stretched(), caption, 46, primary ? colors::kDarkText : colors::kText);
    return b;
}

}  // namespace

engine::Button& holdButton(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                           const std::string& caption, ButtonWeight weight) {
    return face(parent, name, placement, caption, weight, "");
}

engine::Button& button(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                       const std::string& caption, ButtonWeight weight, engine::SceneScript& handler,
                       const std::string& op, const std::string& key) {
    engine::Button& b = face(parent, name, placement, caption, weight, key);
    // The operation is bound by name, so `op` must match a string the handler registers in its
    // describe, such as "OnStartButtonClicked".
    b.onClick.add(&handler, op);
    return b;
}

engine::Entity& titledPanel(engine::Entity& parent, const std::string& name, engine::Vec2 size,
                            const std::string& title, engine::Color band) {
    engine::Entity& panel = element(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    panel.addComponent<engine::Image>(colors::kPanel);
    // Anchored to both top corners with its pivot on the top edge, the band spans the panel's
    // width and hangs 130 down from the top.
    engine::Image& strip = image(panel, "Band", {{0, 1}, {1, 1}, {0, 0}, {0, kBandHeight}, {0.5f, 1}}, band);
    strip.raycastTarget = false;
    // The title is a child of the band, not of the panel, so stretching it centres the text within
    // the band.
    label(strip.entity(), "Title", engine::RectPlacement::stretched(), title, 72, colors::kText);
    return panel;
}

}  // namespace game::ui
