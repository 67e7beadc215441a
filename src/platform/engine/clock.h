#pragma once
// Game time and real time. Each frame's real delta, multiplied by the time scale, advances game time;
// physics advances game time in fixed steps of its own.
//
// The time scale is the one scripts set, capped by every hold on the clock: a panel that stops the game
// holds it while it is up (see ClockHold), so that another panel closing over it and setting the scale
// back to normal cannot start time again beneath it.
#include <map>

#include "platform/engine/frame_time.h"

namespace engine {

class Clock {
public:
    static constexpr double kDefaultPhysicsStep = 0.02;
    static constexpr double kMaxTimeScale = 100;

    double timeScale() const;
    // Below a tenth of play speed game time stands (a pause screen, a dialog, a result screen): the game's
    // own crawls run at a hundredth or less, and a slow motion meant to be watched at a quarter or more.
    // Standing, the world's picture is kept, its sounds fall silent and the tour waits.
    static constexpr double kStandingTimeScale = 0.1;
    bool timeStands() const { return timeScale() < kStandingTimeScale; }
    // Clamped to 0..100: a negative scale would run time backwards.
    void setTimeScale(double scale);
    // `holder` keeps the time scale at `cap` or below until it lets go; holding again moves its cap.
    void hold(const void* holder, double cap);
    void release(const void* holder);

    double time() const { return time_; }                    // game seconds since start
    double deltaTime() const { return inPhysicsStep_ ? physicsStep_ : delta_; }
    double realTime() const { return realTime_; }            // real seconds since start
    double realDeltaTime() const { return realDelta_; }
    double physicsStep() const { return physicsStep_; }
    void setPhysicsStep(double seconds);
    // How far game time is past the last physics step, as a fraction of a step (0 to 1): where to draw
    // moving bodies between their last two physics poses.
    double physicsFraction() const { return physicsDebt_ / physicsStep_; }
    long long frame() const { return frame_; }
    FrameTime frameTime() const { return {time_, realTime_, frame_}; }

    // Called by the frame loop only.
    void beginFrame(double realDelta);
    // How many physics steps this frame owes; the remainder carries over to the next frame.
    int takePhysicsSteps();
    void setInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }

private:
    double timeScale_ = 1;
    std::map<const void*, double> holds_;
    double time_ = 0, delta_ = 0;
    double realTime_ = 0, realDelta_ = 0;
    double physicsStep_ = kDefaultPhysicsStep;
    double physicsDebt_ = 0;
    long long frame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
