/*
 * Turns an AdOverlay into coloured quads and glyph quads in a UiBatch. paint() works out one scale
 * for the screen and submits the panels first and the card last, and each of these submits its
 * background before its text. Positions come from AdOverlay's layout functions, the same ones
 * hit-testing uses.
 */
#include "platform/render/ad_painter.h"

#include <string>

#include "platform/render/font.h"
#include "platform/render/ui_batch.h"

namespace engine {

namespace {

constexpr Color kText = Color::white();
constexpr Color kSubtle{1, 1, 1, 0.7f};
constexpr Color kMark{0.98f, 0.78f, 0.18f, 1};

Color lighter(Color c) { return {c.r + (1 - c.r) * 0.18f, c.g + (1 - c.g) * 0.18f, c.b + (1 - c.b) * 0.18f, c.a}; }

const char* kindName(AdOverlay::CardKind kind) {
    switch (kind) {
        case AdOverlay::CardKind::Interstitial: return "Advertisement";
        case AdOverlay::CardKind::Rewarded: return "Rewarded video";
        case AdOverlay::CardKind::AppOpen: return "App-open ad";
        case AdOverlay::CardKind::LandingPage: return "Sponsored page";
    }
    // Reached only by a value outside the enum.
    return "Advertisement";
}

std::string countdownText(int secondsLeft) {
    return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned";
}

}  // namespace

AdPainter::AdPainter(Font& font, UiBatch& batch) : font_(font), batch_(batch) {}

void AdPainter::paint(const AdOverlay& ads, Vec2 screen) {
    float unit = AdOverlay::unitFor(screen);
    if (ads.banner) paintPanel(*ads.banner, AdOverlay::bannerRect(screen), unit, 24 * unit);
    if (ads.mediumRect) paintPanel(*ads.mediumRect, AdOverlay::mediumRectRect(screen), unit, 28 * unit);
    if (ads.card) paintCard(*ads.card, screen, unit);
}

void AdPainter::label(std::string_view text, float size, const Rect& box, TextAlignment alignment, Color color) {
    for (const Font::PlacedGlyph& glyph : font_.layout(text, size, box, alignment, true))
        batch_.quad(glyph.rect, color, glyph.page, {glyph.u0, glyph.v0, glyph.u1, glyph.v1});
}

void AdPainter::paintMark(float x, float y, float unit) {
    Rect mark{x, y, 34 * unit, 22 * unit};
    batch_.quad(mark, kMark);
    label("Ad", 15 * unit, mark, TextAlignment::MiddleCenter, Color::black());
}

void AdPainter::paintPanel(const AdOverlay::Panel& panel, const Rect& rect, float unit, float headlineSize) {
    batch_.quad(rect, panel.color);
    float margin = 10 * unit;
    paintMark(rect.x + margin, rect.y + margin, unit);
    // The headline is centred in the whole inset box, not in the space beside the mark, so a long
    // one can run towards it.
    Rect inner{rect.x + margin, rect.y + margin, rect.width - 2 * margin, rect.height - 2 * margin};
    label(panel.headline, headlineSize, inner, TextAlignment::MiddleCenter, kText);
    label(panel.network, 14 * unit, inner, TextAlignment::LowerRight, kSubtle);
}

void AdPainter::paintCard(const AdOverlay::Card& card, Vec2 screen, float unit) {
    batch_.quad({0, 0, screen.x, screen.y}, card.color);
    float margin = 24 * unit;
    // Sized by the screen's proportions and not by `unit`: 1280x720 gives 768x403.2 at (256,
    // 158.4), centred both ways.
    Rect creative{screen.x * 0.2f, screen.y * 0.22f, screen.x * 0.6f, screen.y * 0.56f};
    batch_.quad(creative, lighter(card.color));
    paintMark(margin, margin, unit);
    // The 44 units are the mark's width of 34 plus a gap of 10.
    Rect header{margin + 44 * unit, margin, screen.x / 2, 22 * unit};
    label(std::string(kindName(card.kind)) + (card.network.empty() ? "" : " \u00b7 " + card.network), 16 * unit, header,
          TextAlignment::MiddleLeft, kSubtle);
    Rect inner{creative.x + margin, creative.y + margin, creative.width - 2 * margin, creative.height - 2 * margin};
    // The headline sits at the bottom of the upper 45% and the body at the top of the lower 45%,
    // so the two face each other across a gap of 10% of the height.
    label(card.headline, 44 * unit, {inner.x, inner.y, inner.width, inner.height * 0.45f}, TextAlignment::LowerCenter, kText);
    label(card.body, 24 * unit, {inner.x, inner.y + inner.height * 0.55f, inner.width, inner.height * 0.45f},
          TextAlignment::UpperCenter, kSubtle);
    // Tests for a value, not for a non-zero one: 0 must still draw "Reward earned".
    if (card.secondsLeft)
        label(countdownText(*card.secondsLeft), 24 * unit, {0, margin, screen.x, 30 * unit}, TextAlignment::MiddleCenter, kText);
    if (card.closable) {
        // Must stay the rectangle partAt() tests, or the button would be drawn in one place and
        // pressed in another.
        Rect close = AdOverlay::closeButtonRect(screen);
        batch_.quad(close, {0, 0, 0, 0.6f});
        label("\u2715", close.height * 0.55f, close, TextAlignment::MiddleCenter, kText);
    }
}

}  // namespace engine
