/*
 * Turns the laid-out interface into quads queued in a UiBatch. A paint call sets the scale from
 * layout units to frame pixels, forgets the last tints, walks the draw list node by node and ends
 * with the immediate-mode items. The tint map carries a selectable's state colour from the entity
 * that holds the selectable to the one that shows it, so its result depends on the order of the
 * draw list. Text, check marks and immediate-mode labels all go through the same glyph painting.
 */
#include "platform/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/render/ui_batch.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// The result is multiplied into a colour, so white leaves it unchanged, and Disabled also halves
// the alpha.
Color tintFor(SelectionState state) {
    switch (state) {
        case SelectionState::Normal: return Color::white();
        case SelectionState::Highlighted: return {0.96f, 0.96f, 0.96f, 1};
        case SelectionState::Pressed: return {0.78f, 0.78f, 0.78f, 1};
        case SelectionState::Disabled: return {0.78f, 0.78f, 0.78f, 0.5f};
    }
    return Color::white();
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The weights add up to 1: white gives 1, pure yellow 0.89 and pure blue only 0.11.
float brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

const char* const kCheckMark = "\u2713";

constexpr Color kFocusRing{1, 0.8f, 0.3f, 1};
constexpr float kFocusRingWidth = 6;  // reference pixels

}  // namespace

// Font and batch are held by reference and have to outlive the pass.
UiPass::UiPass(Font& font, UiBatch& batch, TextureLookup textures)
    : font_(font), batch_(batch), textures_(std::move(textures)) {}

void UiPass::paint(const UiSystem& ui, Vec2 frame) {
    Vec2 layout = ui.screenSize();
    // A 1920x1080 layout drawn into a 1280x720 frame gives 2/3 on both axes. The layout size
    // divides here, so neither side may be zero.
    factor_ = {frame.x / layout.x, frame.y / layout.y};
    // The keys are entity addresses, which mean nothing beyond the frame that noted them.
    tints_.clear();
    focused_ = ui.focused();
    for (const UiNode& node : ui.drawList()) paintNode(node, ui);
    paintGui(ui.gui());
}

Rect UiPass::scaled(const Rect& r) const { return {r.x * factor_.x, r.y * factor_.y, r.width * factor_.x, r.height * factor_.y}; }

void UiPass::noteTint(const Entity& entity, const UiSystem& ui) {
    const Selectable* selectable = entity.getComponent<Selectable>();
    if (!selectable) return;
    SelectionState state = ui.stateOf(*selectable);
    // Focus only lifts the Normal state; a pressed or disabled control keeps its own tint.
    if (state == SelectionState::Normal && selectable == focused_) state = SelectionState::Highlighted;
    Color tint = tintFor(state);
    const auto* slider = dynamic_cast<const Slider*>(selectable);
    const RectLayout* handle = slider ? slider->handleRect.get() : nullptr;
    // A slider's tint is filed under its handle's entity, so the handle has to come after the
    // slider in the draw list to pick it up in this frame.
    tints_[handle ? &handle->entity() : &entity] = tint;
}

void UiPass::paintNode(const UiNode& node, const UiSystem& ui) {
    const Entity& entity = *node.entity;
    noteTint(entity, ui);
    Rect rect = scaled(node.rect);
    auto tint = tints_.find(&entity);
    Color tinted = tint == tints_.end() ? Color::white() : tint->second;
    const Image* image = entity.getComponent<Image>();
    if (image) paintImage(*image, rect, tinted);
    if (const auto* slider = entity.getComponent<Slider>(); slider && !slider->fillRect && !slider->handleRect)
        paintPlainSlider(*slider, rect, tinted);
    // The mark is chosen against the image's own colour, without the state tint; with no image the
    // background counts as white and the mark turns dark.
    if (const auto* toggle = entity.getComponent<Toggle>(); toggle && toggle->isOn() && toggle->drawCheckMark)
        paintToggleMark(*toggle, rect, image ? image->color : Color::white());
    // Font sizes follow the vertical factor alone, so glyphs keep their shape when the two axes
    // scale differently.
    if (const Text* text = entity.getComponent<Text>()) paintText(*text, rect, node.scale * factor_.y);
    if (focused_ && &focused_->entity() == &entity) paintFocusRing(rect, node.scale * factor_.y);
}

void UiPass::paintFocusRing(const Rect& r, float scale) {
    // At a scale of 2/3 the ring is 4 pixels wide; at 0.2 it would round to 1 and is held at 2.
    const float w = std::max(2.0f, std::round(kFocusRingWidth * scale));
    // The top and bottom bars reach past both sides and cover the corners, so the side bars need
    // only the rectangle's own height.
    batch_.quad({r.x - w, r.y - w, r.width + 2 * w, w}, kFocusRing);
    batch_.quad({r.x - w, r.yMax(), r.width + 2 * w, w}, kFocusRing);
    batch_.quad({r.x - w, r.y, w, r.height}, kFocusRing);
    batch_.quad({r.xMax(), r.y, w, r.height}, kFocusRing);
}

void UiPass::paintImage(const Image& image, const Rect& rect, Color tint) {
    Rect visible = image.visibleRect(rect);
    const Texture* texture = image.sprite.empty() ? nullptr : textures_(image.sprite);
    // The fill crops the picture with the quad rather than squeezing it.
    float left = rect.width > 0 ? (visible.x - rect.x) / rect.width : 0;
    // A rectangle 200 wide at x 100 that shows only 100 to 150 gets u from 0 to 0.25.
    float right = rect.width > 0 ? (visible.xMax() - rect.x) / rect.width : 1;
    UvRect uv{left, 0, right, 1};
    if (texture && !texture->topRowFirst()) std::swap(uv.v0, uv.v1);
    batch_.quad(visible, times(image.color, tint), texture, uv);
}

void UiPass::paintText(const Text& text, const Rect& rect, float scale) {
    paintGlyphs(font_.layout(text.text, text.fontSize * scale, rect, text.alignment, true), text.color);
}

void UiPass::paintGlyphs(const std::vector<Font::PlacedGlyph>& glyphs, Color color) {
    for (const Font::PlacedGlyph& glyph : glyphs) batch_.quad(glyph.rect, color, glyph.page, {glyph.u0, glyph.v0, glyph.u1, glyph.v1});
}

void UiPass::paintToggleMark(const Toggle& toggle, const Rect& rect, Color background) {
    Color mark = brightness(background) > 0.5f ? Color{0.15f, 0.15f, 0.15f, 1} : Color::white();
    if (!toggle.isInteractable()) mark.a = 0.5f;
    float size = std::min(rect.width, rect.height) * 0.8f;
    paintGlyphs(font_.layout(kCheckMark, size, rect, TextAlignment::MiddleCenter, false), mark);
}

void UiPass::paintPlainSlider(const Slider& slider, const Rect& rect, Color tint) {
    // A slider built without fill and handle rectangles still shows where it stands.
    float trackHeight = std::max(rect.height / 3, 2.0f);
    // In a rectangle 30 high the track is 10 high and starts 10 below the top edge, while the knob
    // is a 30 by 30 square.
    Rect track{rect.x, rect.center().y - trackHeight / 2, rect.width, trackHeight};
    batch_.quad(track, times({0.35f, 0.35f, 0.35f, 1}, tint));
    batch_.quad({track.x, track.y, track.width * slider.normalizedValue(), track.height}, times({0.3f, 0.6f, 0.95f, 1}, tint));
    float knob = rect.height;
    // The knob is centred on the value, so at 0 and at 1 half of it lies outside the rectangle.
    batch_.quad({rect.x + rect.width * slider.normalizedValue() - knob / 2, rect.y, knob, knob}, times(Color::white(), tint));
}

void UiPass::paintGui(const ImmediateGui& gui) {
    for (const GuiItem& item : gui.items()) {
        Rect rect = scaled(item.rect);
        if (item.kind == GuiItem::Kind::Box) {
            batch_.quad(rect, item.color);
            continue;
        }
        paintGlyphs(font_.layout(item.text, item.fontSize * factor_.y, rect, TextAlignment::UpperLeft, true), item.color);
    }
}

}  // namespace engine
