/*
 * Turns each frame's real delta into scaled game time and an equal physics debt, which
 * takePhysicsSteps then pays off in whole steps.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double clampedScale(double scale) { return std::isfinite(scale) ? std::clamp(scale, 0.0, Clock::kMaxTimeScale) : 1.0; }

}  // namespace

double Clock::timeScale() const {
    double scale = timeScale_;
    // With 1 set and caps of 0 and 0.5 held, this gives 0, then 0.5 once the first is released.
    for (const auto& [holder, cap] : holds_) scale = std::min(scale, cap);
    return scale;
}

void Clock::setTimeScale(double scale) { timeScale_ = clampedScale(scale); }

void Clock::hold(const void* holder, double cap) { holds_[holder] = clampedScale(cap); }

void Clock::release(const void* holder) { holds_.erase(holder); }

void Clock::setPhysicsStep(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) physicsStep_ = seconds;
}

void Clock::beginFrame(double realDelta) {
    realDelta = std::isfinite(realDelta) ? std::max(realDelta, 0.0) : 0.0;
    ++frame_;
    realDelta_ = realDelta;
    realTime_ += realDelta;
    delta_ = realDelta * timeScale();
    time_ += delta_;
    physicsDebt_ += delta_;
}

int Clock::takePhysicsSteps() {
    // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
    int steps = static_cast<int>(std::floor((physicsDebt_ + 1e-9) / physicsStep_));
    // A debt of 0.05 at step 0.02 gives 2 steps and carries 0.01; the max keeps the epsilon from
    // leaving a negative debt.
    physicsDebt_ = std::max(0.0, physicsDebt_ - steps * physicsStep_);
    return steps;
}

}  // namespace engine
