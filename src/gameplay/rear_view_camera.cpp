#include "gameplay/rear_view_camera.h"

#include "platform/engine/quat.h"

namespace game {

namespace {

// Above the cab, a little behind its middle, tipped down so the road behind fills the lower half.
constexpr engine::Vec3 kMount{0, 2.3f, -1.2f};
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
