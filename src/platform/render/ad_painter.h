#pragma once
// Draws the house ads of an AdOverlay over everything else, in the rectangles AdOverlay lays out.
#include <string_view>

#include "platform/engine/color.h"
#include "platform/render/ad_overlay.h"
#include "platform/ui/text.h"

namespace engine {

class Font;
class UiBatch;

class AdPainter {
public:
    AdPainter(Font& font, UiBatch& batch);

    void paint(const AdOverlay& ads, Vec2 screen);

private:
    void paintPanel(const AdOverlay::Panel& panel, const Rect& rect, float unit, float headlineSize);
    void paintCard(const AdOverlay::Card& card, Vec2 screen, float unit);
    void paintMark(float x, float y, float unit);
    void label(std::string_view text, float size, const Rect& box, TextAlignment alignment, Color color);

    Font& font_;
    UiBatch& batch_;
};

}  // namespace engine
