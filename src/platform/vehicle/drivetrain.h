#pragma once
// A car's engine and automatic gearbox: the torque the engine gives at each engine speed (rising from
// idle to a broad peak, held under the engine's power, none past the redline), the gear ratios spread
// from a short first to a top gear that reaches the design's top speed at the redline, and a gearbox that
// shifts up near the redline and down when the engine would labour, with a moment without drive while
// it shifts. Below the first gear's idle speed a slipping clutch keeps the engine running, so that a car
// pulls away from rest with the engine's torque.
#include <vector>

#include "platform/vehicle/vehicle_design.h"

namespace engine {

class Drivetrain {
public:
    static constexpr float kShiftSeconds = 0.2f;   // no drive while the gearbox changes gear
    static constexpr float kUpshiftShare = 0.9f;   // of the redline
    static constexpr float kDownshiftShare = 0.78f;  // the engine speed a lower gear must stay under
    static constexpr float kLowRevShare = 0.42f;   // of the redline: below it a lower gear is taken

    Drivetrain(const VehicleHandling& handling, float wheelRadius);

    // The engine's torque at full throttle, N m.
    float engineTorque(float rpm) const;
    // Moves the engine and the gearbox on by `seconds`: `wheelSpin` is the driven wheels' mean turn rate
    // and `roadSpin` the turn rate of a wheel rolling at the car's speed (rad/s, positive forward; the
    // gearbox shifts by the road, so that wheels spinning in mud do not send it up through the gears),
    // `throttle` 0..1, `reverse` whether the reverse gear is wanted. Returns the torque the driven wheels
    // share, N m, positive forward.
    float step(float seconds, float wheelSpin, float roadSpin, float throttle, bool reverse);

    // 1.. the forward gears, -1 reverse.
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    // The ratio from engine to wheels in a gear (final drive included); the reverse gear is the first's.
    float overallRatio(int gear) const;
    int gearCount() const { return static_cast<int>(ratios_.size()); }

private:
    void shift(float roadRpmPerRatio, float wheelRpmPerRatio, float throttle);

    VehicleHandling handling_;
    std::vector<float> ratios_;  // first to top
    float finalDrive_ = 1;
    int gear_ = 1;
    float rpm_ = 0;
    float shiftLeft_ = 0;   // seconds until the gear engages
    float sinceShift_ = 0;  // seconds in this gear
};

}  // namespace engine
