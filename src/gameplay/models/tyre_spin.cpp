/*
 * Multiplies one speed by the frame's length and each axis's weight, so the spin doesn't depend on
 * the frame rate.
 */
#include "gameplay/models/tyre_spin.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void TyreSpin::onLateUpdate() {
    const float turn = speed * static_cast<float>(engine().clock().deltaTime());
    transform().rotate({x * turn, y * turn, z * turn});
}

void TyreSpin::describe(engine::Inspector& in) {
    in.field("speed", speed);
    in.field("x", x);
    in.field("y", y);
    in.field("z", z);
}

}  // namespace game
