/*
 * Steps the game until it quits or its time is up, feeding each step the real time since the
 * previous frame began, and then sleeps for what is left of the frame or waits on the window.
 */
#include "app/program/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/program/game_app.h"

namespace app {

namespace {

double clampedDelta(double delta) { return std::clamp(delta, 0.0, FrameLoop::kMaxFrameDelta); }

}  // namespace

int FrameLoop::run(std::optional<double> stopAfter) {
    double start = clock_.now();
    // Makes the first frame's delta close to 0.
    double last = start;
    while (!app_.engine().quitRequested()) {
        double frameStart = clock_.now();
        if (stopAfter && frameStart - start >= *stopAfter) break;
        app_.step(clampedDelta(frameStart - last));
        last = frameStart;
        if (app_.windowOutOfSight()) {
            app_.waitForWindow(kUnseenFrameSeconds);
        } else {
            double spare = kTargetFrameSeconds - (clock_.now() - frameStart);
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
    return 0;
}

}  // namespace app
