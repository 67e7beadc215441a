#pragma once
// `mudtrack --autoplay SET:LEVEL|all`: plays levels with the autopilot, each in a fresh game started as
// the menus start it, with every vehicle the level lets the player take (or the one --vehicle names), and
// reports each run on one line: completed or failed, the time used against the level's limit, and why it
// failed. A run counts as passed when the level is completed within kPassShare of its limit.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/program/launch_options.h"
#include "app/program/level_launch.h"

namespace game {
class LevelContent;
}

namespace app {

class GameApp;

class Autopilot {
public:
    static constexpr double kPassShare = 0.8;

    struct Result {
        LevelChoice choice;
        bool completed = false;
        double seconds = 0;  // the level's time on the completion screen, or how long it played
        double limit = 0;
        std::string why;     // of a failure
        bool passed() const { return completed && seconds <= kPassShare * limit; }
    };

    // The runs that `wanted` ("all" or "SET:LEVEL") asks for; throws std::invalid_argument naming the
    // problem for a choice or vehicle that names no level or vehicle.
    static std::vector<LevelChoice> plan(const std::string& wanted, std::optional<int> vehicle,
                                         const game::LevelContent& levels, int vehicles);

    // The runs the command line asks for, with the names of the vehicles they may drive; throws as plan() does.
    struct Plan {
        std::vector<LevelChoice> runs;
        std::vector<std::string> vehicleNames;
    };
    static Plan planFor(const LaunchOptions& options);

    // Plays every run of the plan, one report line each to `out`, then a summary line; the exit status:
    // 0 when every run passed, 1 when one did not.
    static int run(const LaunchOptions& options, std::ostream& out);

    // Plays one level to its end in `app`, freshly made and not yet booted.
    static Result play(GameApp& app, const LevelChoice& choice);
    // Plays the level of `choice`, already started in `app`, to its end.
    static Result drive(GameApp& app, const LevelChoice& choice);

    static std::string report(const Result& result, const std::string& vehicleName);

    // A game to play in: in its window, or headless (with a line saying so) when there is no display.
    static std::unique_ptr<GameApp> open(LaunchOptions& options);
};

}  // namespace app
