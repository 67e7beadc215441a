/*
 * Aims at the target's current position on start and at each update.
 */
#include "menus/garage/look_at_target.h"

#include "platform/engine/inspector.h"

namespace game {

void LookAtTarget::describe(engine::Inspector& in) { in.field("target", target); }

void LookAtTarget::aim() { transform().lookAt(target->position()); }

}  // namespace game
