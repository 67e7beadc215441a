#include "platform/vehicle/walk_cycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/entity.h"
#include "platform/engine/value_check.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// How fast the swing follows the speed, 1/s: quick, but no snap when the walking starts or stops.
constexpr float kEase = 8;

void swing(const Ref<Transform>& limb, float degrees) {
    if (Transform* t = limb.get()) t->setLocalRotation(Quat::angleAxis(degrees, Vec3::right()));
}
}  // namespace

void WalkCycle::advance(float distance, float seconds) {
    checkValue(*this, std::isfinite(distance) && std::isfinite(seconds), "the distance walked must be a finite number",
               distance);
    phase_ = std::fmod(phase_ + distance / kStride * 360, 360.0f);
    if (phase_ < 0) phase_ += 360;
    const float wanted = seconds > 0 ? std::min(1.0f, std::fabs(distance) / seconds / kFullSwingSpeed) : amount_;
    amount_ += (wanted - amount_) * (1 - std::exp(-kEase * std::max(0.0f, seconds)));
    apply();
}

void WalkCycle::apply() {
    const float s = std::sin(phase_ * kRadiansPerDegree), c = std::cos(phase_ * kRadiansPerDegree);
    // A negative turn about x swings a hanging limb forward; a positive one bends a knee back.
    swing(leftLeg, -kLegSwing * amount_ * s);
    swing(rightLeg, kLegSwing * amount_ * s);
    swing(leftShin, kKneeBend * amount_ * std::max(0.0f, c));
    swing(rightShin, kKneeBend * amount_ * std::max(0.0f, -c));
    swing(leftArm, kArmSwing * amount_ * s);
    swing(rightArm, -kArmSwing * amount_ * s);
    // Highest as the legs pass each other, twice a cycle.
    if (Transform* t = body.get()) t->setLocalPosition({0, bodyRest_ + kBob * amount_ * (std::fabs(c) - 0.5f), 0});
}

}  // namespace engine
