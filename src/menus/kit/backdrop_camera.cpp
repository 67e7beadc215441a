#include "menus/kit/backdrop_camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void BackdropCamera::onUpdate() {
    angle = std::fmod(angle + degreesPerSecond * static_cast<float>(engine().clock().deltaTime()), 360.0f);
    place();
}

void BackdropCamera::place() {
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const float sin = std::sin(radians), cos = std::cos(radians);
    transform().setPosition({focus.x + radius * sin, focus.y + height, focus.z + radius * cos});
    // Sideways of the line of sight (which runs along -sin, -cos), and a little above the focus, so that the
    // subject sits low and to the right in the picture.
    transform().lookAt({focus.x + lookAside * cos, focus.y + 1.2f, focus.z - lookAside * sin});
}

void BackdropCamera::describe(engine::Inspector& in) {
    in.field("focus", focus);
    in.field("radius", radius);
    in.field("height", height);
    in.field("degreesPerSecond", degreesPerSecond);
    in.field("angle", angle);
    in.field("lookAside", lookAside);
}

}  // namespace game
