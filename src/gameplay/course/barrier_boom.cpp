/*
 * Moves the boom at a steady rate toward the end that the last trigger chose, and switches the
 * blocking collider by the angle reached. The triggers come through the animator, so this script
 * needs no link to whatever sets them.
 */
#include "gameplay/course/barrier_boom.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void BarrierBoom::onStart() { blocker->setEnabled(true); }

void BarrierBoom::onUpdate() {
    // If both triggers wait in one update, the later one wins.
    for (const std::string& trigger : animator->consumeTriggers()) {
        if (trigger == "Open") opening_ = true;
        if (trigger == "Close") opening_ = false;
    }
    const float target = opening_ ? openAngle : 0;
    const float step = degreesPerSecond * static_cast<float>(engine().clock().deltaTime());
    angle_ = target > angle_ ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
    pivot->setLocalEulerAngles({0, 0, angle_});
    // With openAngle 80 the collider goes off at 20 degrees and returns below that.
    blocker->setEnabled(angle_ < openAngle / 4);
}

void BarrierBoom::describe(engine::Inspector& in) {
    in.field("animator", animator);
    in.field("pivot", pivot);
    in.field("blocker", blocker);
    in.field("openAngle", openAngle);
    in.field("degreesPerSecond", degreesPerSecond);
}

}  // namespace game
