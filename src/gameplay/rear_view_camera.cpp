#include "gameplay/rear_view_camera.h"

#include "platform/engine/quat.h"

namespace game {

namespace {

// Just behind the tail at roof height, so that the vehicle itself stays out of the picture, tipped down so
// that the track behind fills the lower half.
constexpr engine::Vec3 kMount{0, 1.9f, -3.0f};
constexpr float kTilt = 8;

}  // namespace

void RearViewCamera::onLateUpdate() {
    engine::Entity* car = vehicle ? vehicle() : nullptr;
    if (!car) return;
    const engine::Transform& from = car->transform();
    entity().transform().setPosition(from.transformPoint(kMount));
    entity().transform().setRotation(from.rotation() * engine::Quat::fromEuler({kTilt, 180, 0}));
}

}  // namespace game
