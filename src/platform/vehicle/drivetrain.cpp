#include "platform/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRpmPerRadPerSecond = 60 / (2 * std::numbers::pi_v<float>);
// First gear is this many times the top gear: a short first to climb, a top gear to cruise.
constexpr float kGearSpread = 3.6f;
// The top gear reaches the top speed a little under the redline, so the speed, not the limiter, stops it.
constexpr float kTopGearMargin = 1.06f;
constexpr float kEfficiency = 0.88f;
// A gear is held at least this long, so the gearbox does not hunt between two; only an engine that falls
// below idle in its gear takes a lower one sooner.
constexpr float kHoldSeconds = 2;
// How fast the engine's speed follows the wheels' and the clutch's, rpm per second.
constexpr float kRevRate = 9000;
// Off the throttle the engine brakes the car by this share of its peak torque at the redline.
constexpr float kEngineBraking = 0.12f;

}  // namespace

Drivetrain::Drivetrain(const VehicleHandling& handling, float wheelRadius)
    : handling_(handling), rpm_(handling.idleRpm) {
    const int gears = std::max(handling.gears, 1);
    for (int g = 0; g < gears; ++g) {
        const float t = gears == 1 ? 1.0f : static_cast<float>(g) / static_cast<float>(gears - 1);
        ratios_.push_back(std::pow(kGearSpread, 1 - t));  // a geometric spread from first to top (1)
    }
    const float redlineSpin = handling.redlineRpm / kRpmPerRadPerSecond;
    const float topSpeed = handling.maxSpeed / 3.6f * kTopGearMargin;
    finalDrive_ = redlineSpin * wheelRadius / (topSpeed * ratios_.back());
}

float Drivetrain::engineTorque(float rpm) const {
    if (rpm >= handling_.redlineRpm) return 0;
    const float x = std::max(rpm, handling_.idleRpm) / handling_.redlineRpm;
    const float curve = 1 - 1.1f * (x - 0.55f) * (x - 0.55f);
    const float powerLimit = handling_.enginePower * 1000 / (std::max(rpm, handling_.idleRpm) / kRpmPerRadPerSecond);
    return std::min(handling_.engineTorque * curve, powerLimit);
}

float Drivetrain::overallRatio(int gear) const {
    const std::size_t index = gear < 0 ? 0 : static_cast<std::size_t>(std::clamp(gear, 1, gearCount()) - 1);
    return ratios_[index] * finalDrive_;
}

float Drivetrain::step(float seconds, float wheelSpin, float roadSpin, float throttle, bool reverse) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    if (reverse != (gear_ < 0)) {
        gear_ = reverse ? -1 : 1;
        shiftLeft_ = kShiftSeconds;
        sinceShift_ = 0;
    }
    const float direction = gear_ < 0 ? -1.0f : 1.0f;
    const float wheelRpmPerRatio = std::max(0.0f, wheelSpin * direction) * kRpmPerRadPerSecond;
    sinceShift_ += seconds;
    if (gear_ > 0) shift(std::max(0.0f, roadSpin) * kRpmPerRadPerSecond, wheelRpmPerRatio, throttle);

    // In gear the engine turns with the wheels; below idle the clutch slips, and more so on the throttle.
    const float geared = wheelRpmPerRatio * overallRatio(gear_);
    const float clutch = handling_.idleRpm + throttle * 0.35f * (handling_.redlineRpm - handling_.idleRpm);
    const float target = shiftLeft_ > 0 ? geared * 0.9f : std::max(geared, clutch);
    const float most = kRevRate * seconds;
    rpm_ = std::clamp(std::max(target, handling_.idleRpm), rpm_ - most, rpm_ + most);
    rpm_ = std::min(rpm_, handling_.redlineRpm * 1.02f);

    if (shiftLeft_ > 0) {
        shiftLeft_ -= seconds;
        return 0;
    }
    float torque = throttle * engineTorque(rpm_);
    if (throttle < 0.05f && geared > handling_.idleRpm)
        torque -= kEngineBraking * handling_.engineTorque * std::min(1.0f, geared / handling_.redlineRpm);
    return torque * overallRatio(gear_) * kEfficiency * direction;
}

void Drivetrain::shift(float roadRpmPerRatio, float wheelRpmPerRatio, float throttle) {
    if (shiftLeft_ > 0) return;
    const float redline = handling_.redlineRpm;
    // Up by the road and the spinning wheels between them, so that a car whose wheels spin on the
    // limiter still finds its next gear; down by the road alone, so that it does not hunt.
    const float upBy = (roadRpmPerRatio + std::max(roadRpmPerRatio, wheelRpmPerRatio)) / 2 * overallRatio(gear_);
    const float now = roadRpmPerRatio * overallRatio(gear_);
    // Wheels spinning under a car that all but stands do not send it up a gear the road would not even
    // turn at idle: it would only come straight back down.
    const bool nextIdles = gear_ < gearCount() && roadRpmPerRatio * overallRatio(gear_ + 1) >= handling_.idleRpm;
    int wanted = gear_;
    if (roadRpmPerRatio * overallRatio(1) < handling_.idleRpm) {
        wanted = 1;  // all but standing: ready to pull away
    } else if (nextIdles && upBy > kUpshiftShare * redline && throttle > 0.05f) {
        wanted = gear_ + 1;
    } else if (gear_ > 1) {
        const float lower = roadRpmPerRatio * overallRatio(gear_ - 1);
        // Down when the engine labours, and a gear lower to pull harder when the pedal is down.
        const float lowRev = throttle > 0.6f ? 0.55f : kLowRevShare;
        if (now < lowRev * redline && lower < kDownshiftShare * redline) wanted = gear_ - 1;
    }
    const bool stalling = wanted < gear_ && now < handling_.idleRpm;
    if (wanted == gear_ || (sinceShift_ < kHoldSeconds && !stalling)) return;
    gear_ = wanted;
    shiftLeft_ = kShiftSeconds;
    sinceShift_ = 0;
}

}  // namespace engine
