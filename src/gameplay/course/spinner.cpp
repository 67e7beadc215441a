#include "gameplay/course/spinner.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void Spinner::onStart() {
    restY_ = transform().localPosition().y;
    // Neighbours start at different points of their bob, so a row of them does not move as one.
    const engine::Vec3 at = transform().position();
    phase_ = std::fmod(std::fabs(at.x * 0.37f + at.z * 0.61f), 1.0f);
}

void Spinner::onUpdate() {
    const auto seconds = static_cast<float>(engine().clock().deltaTime());
    transform().rotate({0, degreesPerSecond * seconds, 0});
    if (bobSeconds <= 0) return;
    phase_ = std::fmod(phase_ + seconds / bobSeconds, 1.0f);
    engine::Vec3 at = transform().localPosition();
    at.y = restY_ + bobHeight * std::sin(2 * std::numbers::pi_v<float> * phase_);
    transform().setLocalPosition(at);
}

void Spinner::describe(engine::Inspector& in) {
    in.field("degreesPerSecond", degreesPerSecond);
    in.field("bobHeight", bobHeight);
    in.field("bobSeconds", bobSeconds);
}

}  // namespace game
