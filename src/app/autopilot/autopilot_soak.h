#pragma once
// `mudtrack --autoplay all --soak MINUTES`: the autopilot plays its levels one after another in one game,
// back through the main menu between them as a player goes. A first round plays every level once (the
// game keeps a best run per level, so its memory grows until each level has one); then the soak plays on
// for MINUTES of game time. Each run is reported as --autoplay reports it, then the game's resident memory
// in the main menu after the first round and after the last run: a game that keeps what each level leaves
// behind grows from one to the other.
#include <iosfwd>
#include <vector>

#include "app/program/launch_options.h"
#include "app/program/level_launch.h"

namespace app {

class AutopilotSoak {
public:
    static constexpr double kGrowthAllowed = 0.05;  // of the memory after the first round

    // Every level once with the first vehicle it takes, the three worlds in turn, then again with the
    // next vehicle, so that a short soak still drives in every world.
    static std::vector<LevelChoice> order(std::vector<LevelChoice> runs);

    // Exit status 0 when every run passed and the memory grew by no more than kGrowthAllowed, else 1.
    static int run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace app
