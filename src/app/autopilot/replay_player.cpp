/*
 * Plays a stored run through the ordinary game loop and compares finish times. run() builds the
 * app and fetches the best replay of the level, and play() hands over the seed, launches the level
 * and applies each recorded frame through PlayerHands before stepping the app. A level counts as
 * finished once the controller's levelRunTimeMs is no longer negative, and that value is the
 * result.
 */
#include "app/autopilot/replay_player.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "app/autopilot/player_hands.h"
#include "app/program/game_app.h"
#include "app/program/level_launch.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/replay/replay_library.h"

namespace app {

int ReplayPlayer::play(GameApp& app, const game::Replay& replay, const std::function<void()>& afterFrame) {
    app.recorder().startNextFrom(replay.seed);
    LevelLaunch::start(app, {replay.levelSet, replay.level, replay.vehicle});
    PlayerHands hands(app);
    for (const game::Replay::Frame& frame : replay.frames) {
        const game::GameController* controller = game::GameController::Instance.get();
        // Tested before each step, so recorded frames left over after the finish are not played. A
        // null controller counts as not finished.
        if (controller && controller->levelRunTimeMs >= 0) break;
        // Releases go before presses, so a key listed in both for one frame ends up down.
        for (const std::string& key : frame.up) hands.release(key);
        for (const std::string& key : frame.down) hands.press(key);
        hands.hold(frame.horizontal, frame.vertical);
        app.step(frame.seconds);
        if (afterFrame) afterFrame();
    }
    const game::GameController* controller = game::GameController::Instance.get();
    return controller ? controller->levelRunTimeMs : -1;
}

int ReplayPlayer::run(const LaunchOptions& options, std::ostream& out) {
    const std::string& name = *options.replay;
    const auto colon = name.find(':');
    int levelSet = 0, level = 0;
    std::from_chars(name.data(), name.data() + colon, levelSet);
    std::from_chars(name.data() + colon + 1, name.data() + name.size(), level);
    GameApp app(options);
    const game::Replay* best = app.replays().best(levelSet, level);
    if (!best) {
        const auto file = app.replays().fileOf(levelSet, level);
        out << "replay " << name << ": no best run is kept of this level" << (file ? " (" + file->string() + ")" : "")
            << std::endl;
        return 1;
    }
    // A copy, so that the frames and the recorded time hold steady while the app that owns the
    // library plays on.
    const game::Replay replay = *best;
    const int finish = play(app, replay);
    char line[160];
    if (finish < 0)
        std::snprintf(line, sizeof line, "replay %s: the recorded run ended without completing the level (recorded %.3f s)",
                      name.c_str(), replay.finishMs / 1000.0);
    else
        std::snprintf(line, sizeof line, "replay %s: completed in %.3f s, recorded %.3f s%s", name.c_str(), finish / 1000.0,
                      replay.finishMs / 1000.0, finish == replay.finishMs ? "" : " (they differ)");
    out << line << std::endl;
    // The match is exact to the millisecond: 61234 against a recorded 61235 gives status 1.
    return finish == replay.finishMs ? 0 : 1;
}

}  // namespace app
