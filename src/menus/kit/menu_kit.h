#pragma once
// The parts every menu is built from, in one look: screens and dialogs that own the keyboard and gamepad
// focus, panels with a title band, labels that let the pointer through, and buttons with an icon from
// the icon font, bound to a script's operation by name as the scene editor binds them. The renderer
// lights the focused or hovered button with a ring and darkens a pressed one. Placements are on the
// 1920x1080 reference canvas (see platform/ui/rect_placement.h).
#include <string>
#include <utility>
#include <vector>

#include "menus/kit/menu_style.h"
#include "platform/engine/entity.h"
#include "platform/engine/json_codec.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_placement.h"
#include "platform/ui/text.h"

namespace game::menu {

enum class ButtonStyle { Primary, Plain, Danger };

// A button as a scene lists it: what it shows and which operation of which script it runs.
struct ButtonDef {
    ButtonDef(std::string name_, std::string caption_, const char* icon_, ButtonStyle style_, engine::SceneScript* handler_,
               std::string op_, engine::json args_ = engine::json::array(), std::string key_ = {})
        : name(std::move(name_)),
          caption(std::move(caption_)),
          icon(icon_),
          style(style_),
          handler(handler_),
          op(std::move(op_)),
          args(std::move(args_)),
          key(std::move(key_)) {}

    std::string name;
    std::string caption;
    const char* icon = nullptr;  // one of engine::icons, or none
    ButtonStyle style = ButtonStyle::Plain;
    engine::SceneScript* handler = nullptr;
    std::string op;
    engine::json args = engine::json::array();
    std::string key;  // a key that also clicks it ("Escape"), or none
};

// The root canvas of a menu scene.
engine::Entity& canvas(engine::Scene& scene, const std::string& name = "Canvas", int sortOrder = 0);
engine::Entity& element(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement);
engine::Image& image(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                     engine::Color color);
engine::Text& label(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                    const std::string& text, float fontSize, engine::Color color = style::kText,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// A button; a def without a handler is a programmer error.
engine::Button& button(engine::Entity& parent, const engine::RectPlacement& placement, const ButtonDef& def);
// Buttons side by side (a row) or one below another (a column), evenly spread over `area` with `gap`
// reference pixels between them.
std::vector<engine::Button*> buttonRow(engine::Entity& parent, const engine::RectPlacement& area,
                                       const std::vector<ButtonDef>& defs, float gap = 40);
std::vector<engine::Button*> buttonColumn(engine::Entity& parent, const engine::RectPlacement& area,
                                          const std::vector<ButtonDef>& defs, float gap = 28);

// A full-canvas screen of a stack of screens; it owns the focus while it is the topmost one shown.
engine::Entity& screen(engine::Entity& canvas, const std::string& name);
// A dark panel with an orange rim and a band across its top holding `title`; its content belongs below
// `style::kBandHeight` from the top.
engine::Entity& panel(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                      const std::string& title, const char* icon = nullptr);
// Turns `root` (a template's root, or any entity under a canvas) into a modal window: a dimmed cover over
// everything that catches the pointer, and a titled panel of `size` in the middle, which slides in each
// time it is shown and is returned. It owns the focus while shown.
engine::Entity& modal(engine::Entity& root, const std::string& title, engine::Vec2 size, const char* icon = nullptr);
// Turns `root` (a template's root, or any entity under a canvas) into a modal dialog: a dimmed cover
// over everything that catches the pointer, a panel of `size` in the middle with the title, the message
// and the buttons in a row along its bottom. It owns the focus while shown. Returns the panel.
engine::Entity& dialog(engine::Entity& root, const std::string& title, const std::string& message,
                       const std::vector<ButtonDef>& buttons, engine::Vec2 size = {1100, 600});

}  // namespace game::menu
