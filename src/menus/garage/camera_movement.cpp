/*
 * Polls the garage's vehicle index each frame and eases the camera's position and rotation
 * together towards the matching entry in the pose list.
 */
#include "menus/garage/camera_movement.h"

#include <algorithm>

#include "menus/garage/carselection.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void CameraMovement::onUpdate() {
    const engine::Transform& target = *camPositions[vehicleController->vehicleIndex];
    engine::Transform& camera = MainCam->transform();
    if (engine::Vec3::distance(camera.position(), target.position()) < 0.1f) return;
    // Clamped so that a long frame lands on the pose instead of overshooting: speed 5 and a 0.3 s
    // frame give 1.5, cut to 1.
    const float share = std::clamp(static_cast<float>(engine().clock().deltaTime()) * speed, 0.0f, 1.0f);
    camera.setPosition(engine::Vec3::lerp(camera.position(), target.position(), share));
    camera.setRotation(engine::Quat::slerp(camera.rotation(), target.rotation(), share));
}

void CameraMovement::describe(engine::Inspector& in) {
    in.field("camPositions", camPositions);
    in.field("MainCam", MainCam);
    in.field("vehicleController", vehicleController);
    in.field("speed", speed);
}

}  // namespace game
