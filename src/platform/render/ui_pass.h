#pragma once
// Draws the game's 2D interface over the world: every canvas of the UiSystem in its draw order (images
// with their colour, sprite and fill, text, the selection tints of buttons, toggles and sliders, a ring
// around the keyboard focus), then the immediate-mode GUI. The UiSystem lays out for its own screen size; the pass scales that to the
// frame it draws into.
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/engine/color.h"
#include "platform/render/font.h"
#include "platform/ui/rect.h"
#include "platform/ui/vec2.h"

namespace engine {

class Entity;
class Image;
class Selectable;
class ImmediateGui;
class Slider;
class Text;
class Texture;
class Toggle;
class UiBatch;
class UiSystem;
struct UiNode;

class UiPass {
public:
    using TextureLookup = std::function<const Texture*(std::string_view name)>;

    UiPass(Font& font, UiBatch& batch, TextureLookup textures);

    // Queues the quads into the batch; `frame` is the size in pixels being drawn into.
    void paint(const UiSystem& ui, Vec2 frame);

private:
    void paintNode(const UiNode& node, const UiSystem& ui);
    void paintImage(const Image& image, const Rect& rect, Color tint);
    void paintText(const Text& text, const Rect& rect, float scale);
    void paintGlyphs(const std::vector<Font::PlacedGlyph>& glyphs, Color color);
    void paintToggleMark(const Toggle& toggle, const Rect& rect, Color background);
    void paintPlainSlider(const Slider& slider, const Rect& rect, Color tint);
    void paintGui(const ImmediateGui& gui);
    void paintFocusRing(const Rect& rect, float scale);
    // The tint a selectable's state gives its graphic: its own image, or a slider's handle.
    void noteTint(const Entity& entity, const UiSystem& ui);
    Rect scaled(const Rect& rect) const;

    Font& font_;
    UiBatch& batch_;
    TextureLookup textures_;
    Vec2 factor_{1, 1};
    std::unordered_map<const Entity*, Color> tints_;
    const Selectable* focused_ = nullptr;
};

}  // namespace engine
