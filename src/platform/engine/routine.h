#pragma once
// A routine is a C++20 coroutine run by the engine: its first step runs when it is started, and each
// `co_await` waits scaled seconds, real seconds or one frame before the next step.
//
//   Routine LoadingManager::LoadRoutine(std::string name) {
//       co_await waitRealSeconds(8);
//       ...
//   }
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, Frame };
    Kind kind = Kind::None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Suspended at first so that the engine, not the caller, runs the first step inside its guard.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Hands the coroutine frame to the engine, which destroys it when the routine ends or is stopped.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time, stretched or shrunk by the time scale.
inline RoutineAwait waitSeconds(double seconds) { return {{RoutineWait::Kind::ScaledSeconds, seconds}}; }
// Waits the given seconds of real time, whatever the time scale.
inline RoutineAwait waitRealSeconds(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds}}; }
// Waits until the next frame.
inline RoutineAwait nextFrame() { return {{RoutineWait::Kind::Frame, 0}}; }

}  // namespace engine
