#pragma once
// Where a rectangle sits inside its parent's, in reference pixels with y pointing up, as a scene editor
// shows it: the anchors (0..1 of the parent) fix which part of the parent the rectangle follows, the pivot
// is the point of the rectangle that anchoredPosition places, and sizeDelta is the size beyond the span
// between the anchors. Fields in the order scenes usually write them:
//
//   RectPlacement{{1, 0}, {1, 0}, {-50, 50}, {200, 100}, {1, 0}}  // 200x100, 50 px in from the bottom right
#include "platform/ui/rect.h"
#include "platform/ui/vec2.h"

namespace engine {

struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Fills the parent, less `inset` on every side.
    static RectPlacement stretched(float inset = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}}; }

    // This rectangle inside `parent`; both have their corner at the bottom left, y up.
    Rect resolve(const Rect& parent) const;
};

}  // namespace engine
