/*
 * Moves a panel up to its resting place along a cubic curve: creation records the place, enabling
 * restarts from the full distance, and updates close the gap.
 */
#include "menus/kit/slide_in.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/rect_layout.h"

namespace game {

void SlideIn::onCreate() { home_ = entity().requireComponent<engine::RectLayout>().anchoredPosition; }

void SlideIn::onEnable() {
    elapsed_ = 0;
    place(distance);
}

void SlideIn::onUpdate() {
    if (elapsed_ >= seconds) return;
    elapsed_ += static_cast<float>(engine().clock().realDeltaTime());
    // The clamp makes the last step land exactly on the resting place, as t = 1 gives offset 0.
    const float t = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
    const float left = 1 - t;
    place(distance * left * left * left);  // eases out: quick at first, settling gently
}

void SlideIn::place(float offset) {
    entity().requireComponent<engine::RectLayout>().anchoredPosition = {home_.x, home_.y - offset};
}

void SlideIn::describe(engine::Inspector& in) {
    in.field("seconds", seconds);
    in.field("distance", distance);
}

}  // namespace game
