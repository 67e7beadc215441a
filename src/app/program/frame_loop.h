#pragma once
// The frame loop of a normal run: real time from the monotonic clock, about 60 frames a second; while the
// window is out of sight, about ten that draw nothing, each sleeping until the window hears something.
#include <optional>

#include "platform/engine/time_source.h"

namespace app {

class GameApp;

class FrameLoop {
public:
    // A stall (a debugger, a slow disk) counts as this much time at most, so it does not run a burst of
    // physics steps to catch up.
    static constexpr double kMaxFrameDelta = 0.1;
    static constexpr double kTargetFrameSeconds = 1.0 / 60;
    // Out of sight the game still keeps its time (the menus go on, a level stands paused), in frames no
    // longer than a stall counts, so that none of its time is lost.
    static constexpr double kUnseenFrameSeconds = kMaxFrameDelta;

    explicit FrameLoop(GameApp& app) : app_(app) {}

    // Plays until the game quits, or `stopAfter` real seconds have passed; the exit status.
    int run(std::optional<double> stopAfter);

private:
    GameApp& app_;
    engine::MonotonicTimeSource clock_;
};

}  // namespace app
