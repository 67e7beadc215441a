#pragma once
// The driving scene's interface parts, in one look: dark panels with a coloured band, labels that let the
// pointer through, and buttons in two weights (the way forward in the accent colour, the others plain),
// bound to a handler by name as the scene editor binds them. Placements are on the 1920x1080 reference.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_placement.h"
#include "platform/ui/text.h"

namespace game::ui {

namespace colors {
constexpr engine::Color kPanel{0.07f, 0.06f, 0.05f, 0.86f};
constexpr engine::Color kHudPanel{0.05f, 0.05f, 0.05f, 0.6f};
constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
constexpr engine::Color kAccent{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kSuccess{0.3f, 0.68f, 0.3f, 1};
constexpr engine::Color kFailure{0.8f, 0.22f, 0.18f, 1};
constexpr engine::Color kPlainButton{0.24f, 0.22f, 0.2f, 1};
constexpr engine::Color kText{0.96f, 0.94f, 0.9f, 1};
constexpr engine::Color kDimText{0.7f, 0.66f, 0.6f, 1};
constexpr engine::Color kDarkText{0.1f, 0.07f, 0.04f, 1};
}  // namespace colors

enum class ButtonWeight { Primary, Plain };

engine::Entity& element(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement);
engine::Image& image(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                     engine::Color color);
engine::Text& label(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                    const std::string& text, float fontSize, engine::Color color = colors::kText,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A button bound to nothing, for a script that watches the pointer hold it.
engine::Button& holdButton(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                           const std::string& caption, ButtonWeight weight);
// A button that runs `handler`'s operation `op` when clicked, or when `key` is pressed ("" for none).
engine::Button& button(engine::Entity& parent, const std::string& name, const engine::RectPlacement& placement,
                       const std::string& caption, ButtonWeight weight, engine::SceneScript& handler,
                       const std::string& op, const std::string& key = "");
// A panel of `size` in the middle of `parent`, with a band across its top in `band` holding `title`;
// children placed in the panel keep clear of the band by starting `kBandHeight` down.
engine::Entity& titledPanel(engine::Entity& parent, const std::string& name, engine::Vec2 size,
                            const std::string& title, engine::Color band);
inline constexpr float kBandHeight = 130;

}  // namespace game::ui
