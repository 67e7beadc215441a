#include "platform/render/tyre_marks.h"

#include <algorithm>


namespace engine {

void TyreMarks::mark(Vec3 centre, Vec3 across, float strength, double time) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    if (!lifted_ && !points_.empty()) {
        const Point& last = points_.back();
        if (((last.left + last.right) * 0.5f - centre).length() < kShortestPiece) return;
    }
    points_.push_back({centre - across, centre + across, s, time, lifted_});
    lifted_ = false;
    while (points_.size() > kMostPoints) points_.pop_front();
    // A strip cut at its front by the drop starts again at the new front.
    points_.front().starts = true;
}

void TyreMarks::fade(double time) {
    while (!points_.empty() && time - points_.front().time >= kFadeSeconds) points_.pop_front();
    if (!points_.empty()) points_.front().starts = true;
}

}  // namespace engine
