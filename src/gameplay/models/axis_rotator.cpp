/*
 * Scales the turn by the frame's delta time, so a prop spins equally fast at any frame rate, and
 * lists both settings for the inspector.
 */
#include "gameplay/models/axis_rotator.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void AxisRotator::onUpdate() {
    const float scale = static_cast<float>(engine().clock().deltaTime()) * smooth;
    transform().rotate({Axis.x * scale, Axis.y * scale, Axis.z * scale});
}

void AxisRotator::describe(engine::Inspector& in) {
    in.field("Axis", Axis);
    in.field("smooth", smooth);
}

}  // namespace game
