/*
 * When the control goes down, flips between two framings and hands the new one to the follow
 * camera on the same entity.
 */
#include "gameplay/camera_view_switch.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void CameraViewSwitch::onUpdate() {
    if (action.empty() || !engine().input().actionDown(action)) return;
    auto* camera = entity().getComponent<engine::FollowCamera>();
    // Tested before the flip, so close changes only together with the framing.
    if (!camera) return;
    close = !close;
    camera->frame(close ? kCloseFraming : engine::FollowCamera::kCarFraming);
}

void CameraViewSwitch::describe(engine::Inspector& in) {
    in.field("action", action);
    in.readOnly("close", close);
}

}  // namespace game
