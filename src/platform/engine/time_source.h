#pragma once
// Where the engine's real time comes from: the monotonic clock in a normal run, a hand-stepped clock in
// tests and under the automation driver, so that every run is repeatable.
#include <chrono>

namespace engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double now() = 0;  // seconds, never decreasing
};

class MonotonicTimeSource : public TimeSource {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualTimeSource : public TimeSource {
public:
    double now() override { return now_; }
    void advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0;
};

}  // namespace engine
