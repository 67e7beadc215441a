#pragma once
// The root of a UI tree. It covers the whole screen, and lays its elements out in an area of it (the
// screen's safe area, below the band the ads keep at the top; the whole screen for a full-screen canvas),
// measured in reference pixels: the canvas is scaled so that its whole reference resolution fits the area
// (the factor is the smaller of width and height ratios), and the spare room on the other axis widens the
// canvas, where stretched anchors use it. Canvases draw in sortOrder (higher on top); elements of one canvas
// in hierarchy order. A root canvas's own RectLayout, if it has one, is ignored; a canvas inside another is
// laid out as an ordinary element.
#include "platform/engine/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/vec2.h"

namespace engine {

class Canvas : public Component {
public:
    explicit Canvas(int sortOrder_ = 0) : sortOrder(sortOrder_) {}

    // Screen pixels per reference pixel, laid out in an area of that size.
    float scaleFor(Vec2 area) const;
    // The canvas in reference pixels, corner at the bottom left, y up.
    Rect rectFor(Vec2 area) const;
    // A rectangle in reference pixels (y up) as screen pixels (top left corner, y down), for a canvas laid
    // out in `area` (screen pixels).
    Rect toScreen(const Rect& canvasRect, const Rect& area) const;

    int sortOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    // Lays out on the whole screen, the ads' band included: for what must hide everything, such as a fade.
    bool fullScreen = false;
};

}  // namespace engine
