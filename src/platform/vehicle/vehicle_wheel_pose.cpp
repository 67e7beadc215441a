/*
 * Checks and stores a wheel's rest place, radius and pose, then writes them to two transforms:
 * place and steer go to the wheel's own entity, spin to its child, so that steering also turns the
 * axle the tyre spins about.
 */
#include "platform/vehicle/vehicle_wheel_pose.h"

#include <cmath>
#include <numbers>

#include "platform/engine/quat.h"
#include "platform/engine/value_check.h"

namespace engine {

void VehicleWheelPose::setRest(Vec3 localPosition, float radius) {
    checkValue(*this, isFinite(localPosition), "the rest position must be finite", localPosition);
    // roll() divides by the radius, so zero cannot be let in.
    checkValue(*this, std::isfinite(radius) && radius > 0, "the radius must be above 0", radius);
    rest_ = localPosition;
    radius_ = radius;
    apply();
}

void VehicleWheelPose::setPose(float spinDegrees, float steerDegrees, float suspensionOffset) {
    checkValue(*this, std::isfinite(spinDegrees), "the spin must be a finite angle", spinDegrees);
    checkValue(*this, std::isfinite(steerDegrees), "the steer must be a finite angle", steerDegrees);
    checkValue(*this, std::isfinite(suspensionOffset), "the suspension offset must be finite", suspensionOffset);
    // Kept small, so that hours of driving do not wear away the angle's precision.
    spin_ = std::fmod(spinDegrees, 360.0f);
    // fmod keeps the sign: -30 stays -30 and becomes 330 here.
    if (spin_ < 0) spin_ += 360;
    steer_ = steerDegrees;
    suspension_ = suspensionOffset;
    apply();
}

void VehicleWheelPose::roll(float distance) {
    checkValue(*this, std::isfinite(distance), "the distance rolled must be finite", distance);
    // Distance over radius is the turn in radians: 0.25 m on a 0.5 m radius adds 0.5 rad, about
    // 28.6 degrees.
    setPose(spin_ + distance / radius_ * 180 / std::numbers::pi_v<float>, steer_, suspension_);
}

void VehicleWheelPose::apply() {
    Transform& wheel = transform();
    // Looked up first, so a missing child throws before either transform moves; the new values are
    // stored by then.
    Transform* spin = wheel.find(kSpinName);
    if (!spin)
        throw EngineError("VehicleWheelPose on '" + entity().name() + "' has no child '" + std::string(kSpinName) +
                          "' to turn (was the wheel built by VehicleModelBuilder?)");
    wheel.setLocalPosition(rest_ + Vec3::up() * suspension_);
    wheel.setLocalRotation(Quat::angleAxis(steer_, Vec3::up()));
    spin->setLocalRotation(Quat::angleAxis(spin_, Vec3::right()));
}

}  // namespace engine
