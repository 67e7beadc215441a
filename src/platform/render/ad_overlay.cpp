/*
 * Computes the ads' rectangles from the screen size alone and finds which part a point falls on.
 */
#include "platform/render/ad_overlay.h"

#include <algorithm>

namespace engine {

// The tighter side decides: 2400x1080 gives min(1.875, 1.5) = 1.5.
float AdOverlay::unitFor(Vec2 screen) { return std::min(screen.x / 1280, screen.y / 720); }

Rect AdOverlay::bannerRect(Vec2 screen) { return {0, 0, screen.x, 64 * unitFor(screen)}; }

Rect AdOverlay::mediumRectRect(Vec2 screen) {
    float unit = unitFor(screen);
    float width = 300 * unit, height = 250 * unit, margin = 16 * unit;
    return {screen.x - width - margin, screen.y - height - margin, width, height};
}

Rect AdOverlay::closeButtonRect(Vec2 screen) {
    float unit = unitFor(screen);
    float side = 56 * unit, margin = 20 * unit;
    return {screen.x - side - margin, margin, side, side};
}

AdOverlay::Part AdOverlay::partAt(Vec2 point, Vec2 screen) const {
    // A card ends the search here, so panels under it are never hit. Without a close button its
    // corner counts as Card.
    if (card) {
        if (card->closable && closeButtonRect(screen).contains(point)) return Part::CloseButton;
        return Rect{0, 0, screen.x, screen.y}.contains(point) ? Part::Card : Part::None;
    }
    if (banner && bannerRect(screen).contains(point)) return Part::Banner;
    if (mediumRect && mediumRectRect(screen).contains(point)) return Part::MediumRect;
    return Part::None;
}

}  // namespace engine
