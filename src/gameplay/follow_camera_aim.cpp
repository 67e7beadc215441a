/*
 * Compares the wanted target with the camera's own each frame, so the snap happens only when it
 * changes.
 */
#include "gameplay/follow_camera_aim.h"

#include "platform/vehicle/follow_camera.h"

namespace game {

void FollowCameraAim::onUpdate() {
    auto* camera = entity().getComponent<engine::FollowCamera>();
    engine::Entity* wanted = target ? target() : nullptr;
    if (!camera || camera->target.get() == wanted) return;
    camera->target = wanted;
    camera->snap();
}

}  // namespace game
