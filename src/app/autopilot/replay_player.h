#pragma once
// Plays a recorded run back: the level started as the menus start it, from the run's seed, then the
// recorded hands frame by frame, each frame as long as it was. `mudtrack --replay SET:LEVEL` plays the
// best run kept of that level and reports its finish time beside the recorded one.
#include <functional>
#include <iosfwd>

#include "app/program/launch_options.h"
#include "gameplay/replay/replay.h"

namespace app {

class GameApp;

class ReplayPlayer {
public:
    // Plays `replay` in `app`, freshly made and not yet booted; the finish time of the level's screen, or -1
    // when the recorded hands ran out before the level was completed.
    // `afterFrame` runs after each frame played back.
    static int play(GameApp& app, const game::Replay& replay, const std::function<void()>& afterFrame = {});

    // The exit status: 0 when the replay finished in its recorded time, 1 when it did not or there is none.
    static int run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace app
