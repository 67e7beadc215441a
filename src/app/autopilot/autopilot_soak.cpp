/*
 * Plays the planned levels back to back in a single game and checks whether its resident memory
 * keeps growing. The runs are sorted and then repeated in a cycle, each one driven to its end,
 * reported and followed by a return to the main menu, where memory is read. The reading after the
 * first round is the baseline that the last reading is held against.
 */
#include "app/autopilot/autopilot_soak.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "app/autopilot/autopilot.h"
#include "app/program/game_app.h"

namespace app {

namespace {

// What the kernel counts as this process's resident memory now.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    // For a line holding 204800 kB this gives 200: stod skips the leading blanks and stops at the
    // unit. Without such a file or line the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // in kB
    return 0;
}

std::string memoryLine(int runs, double minutes, double first, double last) {
    // A baseline of 0 would divide by zero, so it counts as no growth.
    const double growth = first > 0 ? (last - first) / first : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "soak: %d runs in %.1f min of game time after a first round of every level; resident memory "
                  "%.1f MB after that round, %.1f MB after the last run (%+.1f%%, %s %.0f%%)",
                  runs, minutes, first, last, 100 * growth, growth <= AutopilotSoak::kGrowthAllowed ? "within" : "MORE THAN",
                  100 * AutopilotSoak::kGrowthAllowed);
    return line;
}

// How many different levels the runs play.
std::size_t levelsIn(const std::vector<LevelChoice>& runs) {
    std::set<std::pair<int, int>> levels;
    for (const LevelChoice& run : runs) levels.emplace(run.levelSet, run.level);
    return levels.size();
}

}  // namespace

std::vector<LevelChoice> AutopilotSoak::order(std::vector<LevelChoice> runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const LevelChoice& a, const LevelChoice& b) {
        // The level ranks before its set, so with one vehicle sets 0 and 1 alternate: level 0 of
        // each, then level 1 of each.
        return std::tie(a.vehicle, a.level, a.levelSet) < std::tie(b.vehicle, b.level, b.levelSet);
    });
    return runs;
}

int AutopilotSoak::run(const LaunchOptions& options, std::ostream& out) {
    const auto [planned, vehicleNames] = Autopilot::planFor(options);
    const std::vector<LevelChoice> runs = order(planned);
    const std::size_t firstRound = levelsIn(runs);
    LaunchOptions launch = options;
    std::unique_ptr<GameApp> app = Autopilot::open(launch);
    double soakStart = 0, first = 0, last = 0;
    std::size_t played = 0;
    int passed = 0;
    // The first round runs whatever time it takes; after it the clock is checked only between
    // runs, so the last run may overrun the minutes. soakMinutes must be set.
    while (played < firstRound || app->engine().clock().time() - soakStart < *options.soakMinutes * 60) {
        // Wraps round: with 60 runs, the 61st plays the first again.
        const LevelChoice& choice = runs[played % runs.size()];
        if (played == 0) LevelLaunch::start(*app, choice);
        else LevelLaunch::startFromMenu(*app, choice);
        const Autopilot::Result result = Autopilot::drive(*app, choice);
        passed += result.passed() ? 1 : 0;
        out << Autopilot::report(result, vehicleNames[choice.vehicle]) << std::endl;
        // Leaves before the run is counted or memory is read, so last keeps the previous menu
        // reading.
        if (app->engine().quitRequested()) break;
        // Measured in the main menu each time, where a run leaves the game.
        LevelLaunch::backToMenu(*app);
        last = residentMegabytes();
        if (++played == firstRound) {
            first = last;
            soakStart = app->engine().clock().time();
        }
    }
    // A window closed during the first round leaves no soak to measure.
    const bool soaked = played > firstRound;
    const double minutes = soaked ? (app->engine().clock().time() - soakStart) / 60 : 0;
    out << memoryLine(soaked ? static_cast<int>(played - firstRound) : 0, minutes, first, last) << std::endl;
    // From a baseline of 200 MB, up to 210 MB passes.
    const bool held = soaked && last <= first * (1 + kGrowthAllowed);
    return passed == static_cast<int>(played) && held ? 0 : 1;
}

}  // namespace app
