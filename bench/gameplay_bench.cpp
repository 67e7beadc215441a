// The driving scene as the game plays it, through the automation driver in-process. The heaviest level
// (the mountains' last: the most props and course items, on the most terrain; MUDTRACK_BENCH_LEVEL=SET:LEVEL
// picks another) is entered with a car driving in circles at full throttle:
// - simulation: headless frames at the physics rate (target: at least 50x real time; x_real_time is
//   simulated seconds per second taken);
// - picture: the same level drawn at 1280x720 on Mesa's software renderer with no display, at each quality
//   level (the argument: 0 Low, 1 Medium, 2 High; targets: High's median frame under 8 ms on all cores,
//   Low's under 16.7 ms under `taskset -c 0,1`); the time per iteration is one frame, step and draw, and
//   median_ms the median of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/game_app.h"

namespace {

struct Level {
    int set = 2, level = 9;
};

Level heaviestLevel() {
    Level level;
    if (const char* chosen = std::getenv("MUDTRACK_BENCH_LEVEL")) {
        const std::string text = chosen;
        const auto colon = text.find(':');
        level.set = std::stoi(text.substr(0, colon));
        level.level = std::stoi(text.substr(colon + 1));
    }
    return level;
}

app::LaunchOptions options(bool headless) {
    app::LaunchOptions launch;
    launch.drive = true;
    launch.headless = headless;
    return launch;
}

void enter(app::Driver& driver, Level level) {
    const char* keys[] = {"SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"};
    driver.respond(R"({"cmd":"prefs.set","key":"EnvironmentType","int":)" + std::to_string(level.set) + "}");
    driver.respond(std::string(R"({"cmd":"prefs.set","key":")") + keys[level.set] + R"(","int":)" +
                   std::to_string(level.level) + "}");
    driver.respond(R"({"cmd":"load","scene":"GamePlay"})");
    driver.respond(R"({"cmd":"frames","n":3})");
    // Behind the wheel, as after the intro tour; the tour's views from above are not what play looks like.
    driver.respond(R"({"cmd":"call","script":"GameController","op":"SkipIntroTour"})");
    driver.respond(R"({"cmd":"axis","name":"Vertical","value":1})");
    driver.respond(R"({"cmd":"axis","name":"Horizontal","value":0.3})");
}

void headlessLevel(benchmark::State& state) {
    app::GameApp game(options(true));
    game.boot();
    app::Driver driver(game);
    enter(driver, heaviestLevel());
    double simulated = 0, taken = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.respond(R"({"cmd":"frames","n":50,"dt":0.02})");  // one simulated second
        taken += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += 1;
    }
    state.counters["x_real_time"] = simulated / taken;
}
BENCHMARK(headlessLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

void drawnLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::GameApp game(options(false));
    game.boot();
    game.device().qualityLevels.setLevel(static_cast<int>(state.range(0)));
    app::Driver driver(game);
    enter(driver, heaviestLevel());
    driver.respond(R"({"cmd":"frames","n":30})");  // shaders compiled, the level settled
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.respond(R"({"cmd":"frames","n":1})");
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(millis.size() / 2), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
}
BENCHMARK(drawnLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
