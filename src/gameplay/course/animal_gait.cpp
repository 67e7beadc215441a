/*
 * Turns the distance the entity covered since the last frame into a leg angle, so the legs rest
 * whenever the animal does, whatever moves it. The distance advances a phase from 0 to 1 whose
 * sine swings the legs. Once "isDead" is set, each update returns before the legs, which keep
 * their last angle.
 */
#include "gameplay/course/animal_gait.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr float kFallDegreesPerSecond = 220;
}

// Without this the first update would count the way from the default position as walked.
void AnimalGait::onStart() { last_ = transform().position(); }

void AnimalGait::onUpdate() {
    const engine::Vec3 at = transform().position();
    const float walked = std::hypot(at.x - last_.x, at.z - last_.z);
    last_ = at;
    if (animator->getBool("isDead")) {
        fallen_ = std::min(90.0f, fallen_ + kFallDegreesPerSecond * static_cast<float>(engine().clock().deltaTime()));
        body->setLocalEulerAngles({0, 0, fallen_});
        return;
    }
    // With a stride of 0.9, walking 0.225 m adds a quarter, which is full swing.
    phase_ = std::fmod(phase_ + walked / stride, 1.0f);
    const float angle = swing * std::sin(2 * std::numbers::pi_v<float> * phase_);
    // Diagonal pairs move together, as a walking animal's do.
    const float sides[4] = {angle, -angle, -angle, angle};
    for (std::size_t i = 0; i < legs.size(); ++i) legs[i]->setLocalEulerAngles({sides[i], 0, 0});
}

void AnimalGait::describe(engine::Inspector& in) {
    in.field("animator", animator);
    in.field("body", body);
    in.field("stride", stride);
    in.field("swing", swing);
}

}  // namespace game
