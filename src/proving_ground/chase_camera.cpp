/*
 * Moves a camera towards a point behind and above its target in each late update, then aims it at
 * the target.
 */
#include "proving_ground/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void ChaseCamera::onLateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    engine::Vec3 heading = followed->forward();
    heading.y = 0;
    // A target facing straight up or down has no level heading to normalise, so world forward
    // stands in.
    heading = heading.length() < 1e-3f ? engine::Vec3::forward() : heading.normalized();
    const engine::Vec3 goal = followed->position() - heading * distance + engine::Vec3::up() * height;
    engine::Transform& self = transform();
    const float dt = static_cast<float>(engine().clock().deltaTime());
    // Jumps to the goal on the first placing; later, a follow of 5 and a dt of 0.02 cover about
    // 9.5 % of the gap.
    const float t = placed_ ? 1 - std::exp(-follow * dt) : 1.0f;
    placed_ = true;
    self.setPosition(engine::Vec3::lerp(self.position(), goal, t));
    self.lookAt(followed->position() + engine::Vec3::up() * lookHeight);
}

void ChaseCamera::describe(engine::Inspector& in) {
    in.field("distance", distance);
    in.field("height", height);
    in.field("follow", follow);
}

}  // namespace game
