/*
 * Fills one car record from live input or a script's move; out-of-range amounts stay until
 * clamped() cuts them.
 */
#include "platform/vehicle/car_input.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/vehicle/vehicle_controls.h"

namespace engine {

CarInput CarInput::fromPlayer(const Input& input) {
    const float vertical = input.axis(VehicleControls::kVertical);
    // An axis at -0.4 gives throttle 0 and brake 0.4.
    return {input.axis(VehicleControls::kHorizontal), std::max(vertical, 0.0f), std::max(-vertical, 0.0f),
            input.strength(kHandbrakeAction), input.actionDown(kRightAction)};
}

CarInput CarInput::ofMove(float accel, float footbrake, float handbrake, float steering) {
    // A footbrake of -1 becomes brake 1; +1 becomes -1, which clamped() cuts to 0.
    return {steering, accel, -footbrake, handbrake, false};
}

CarInput CarInput::clamped() const {
    return {std::clamp(steer, -1.0f, 1.0f), std::clamp(throttle, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f),
            std::clamp(handbrake, 0.0f, 1.0f), rightUp};
}

}  // namespace engine
