/*
 * Copies only the viewer's yaw: at 90 degrees the light stands at 125, while its pitch stays
 * fixed.
 */
#include "menus/garage/key_light.h"

#include "platform/engine/inspector.h"

namespace game {

void KeyLight::onLateUpdate() { transform().setEulerAngles({pitch, viewer->eulerAngles().y + yawOffset, 0}); }

void KeyLight::describe(engine::Inspector& in) {
    in.field("viewer", viewer);
    in.field("pitch", pitch);
    in.field("yawOffset", yawOffset);
}

}  // namespace game
