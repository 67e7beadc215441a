/*
 * Scales the turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "menus/garage/turntable.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void Turntable::onUpdate() {
    transform().rotate({0, degreesPerSecond * static_cast<float>(engine().clock().deltaTime()), 0});
}

void Turntable::describe(engine::Inspector& in) { in.field("degreesPerSecond", degreesPerSecond); }

}  // namespace game
