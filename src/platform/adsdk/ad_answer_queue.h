#pragma once
// The simulated networks' answers on their way back: each is delivered from the frame-start tick once its
// real time is due, oldest first, so that runs with hand-stepped clocks repeat exactly.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Clock;
class Log;

class AdAnswerQueue {
public:
    // Throws std::invalid_argument unless the latency is a finite number of seconds, 0 or more.
    AdAnswerQueue(const Clock& clock, Log& log, double latencySeconds);

    // Delivered in the first tick at least the latency of real time from now.
    void postAfterLatency(std::function<void()> answer);
    // Delivered in the next tick.
    void postNextTick(std::function<void()> answer);

    // Runs the answers that are due. Answers posted meanwhile wait for the next tick; a failing one is
    // logged and the rest still run.
    void deliverDue();

private:
    struct Pending {
        double due;
        std::function<void()> answer;
    };
    void post(double due, std::function<void()> answer);

    const Clock& clock_;
    Log& log_;
    double latency_;
    std::vector<Pending> pending_;
};

}  // namespace engine
