/*
 * Advances real and game time each frame; beginFrame adds to the physics debt that
 * takePhysicsSteps then pays off in whole steps.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::setTimeScale(double scale) {
    timeScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0, kMaxTimeScale) : 1.0;
}

void Clock::setPhysicsStep(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) physicsStep_ = seconds;
}

void Clock::beginFrame(double realDelta) {
    // A NaN would stay in the running sums for good, so it counts as 0.
    realDelta = std::isfinite(realDelta) ? std::max(realDelta, 0.0) : 0.0;
    ++frame_;
    realDelta_ = realDelta;
    realTime_ += realDelta;
    delta_ = realDelta * timeScale_;
    time_ += delta_;
    physicsDebt_ += delta_;
}

int Clock::takePhysicsSteps() {
    // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
    int steps = static_cast<int>(std::floor((physicsDebt_ + 1e-9) / physicsStep_));
    // A debt of 0.05 with a step of 0.02 gives two steps and leaves 0.01. The epsilon can round a
    // step up early, so the remainder is held at 0 or above.
    physicsDebt_ = std::max(0.0, physicsDebt_ - steps * physicsStep_);
    return steps;
}

}  // namespace engine
