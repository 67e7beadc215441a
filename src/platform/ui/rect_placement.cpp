#include "platform/ui/rect_placement.h"

namespace engine {

namespace {

// One axis: the anchors span [low, high] of the parent; anchoredPosition is measured from the point of that
// span that lies under the pivot.
void resolveAxis(float parentStart, float parentSize, float anchorMin, float anchorMax, float pivot,
                 float position, float sizeDelta, float& start, float& size) {
    float low = parentStart + anchorMin * parentSize;
    float span = (anchorMax - anchorMin) * parentSize;
    size = span + sizeDelta;
    float pivotAt = low + span * pivot + position;
    start = pivotAt - size * pivot;
}

}  // namespace

Rect RectPlacement::resolve(const Rect& parent) const {
    Rect out;
    resolveAxis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x, out.x,
                out.width);
    resolveAxis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y, sizeDelta.y, out.y,
                out.height);
    return out;
}

}  // namespace engine
