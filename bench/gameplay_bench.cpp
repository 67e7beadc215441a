// The driving scene as the game plays it, through the automation driver in-process. The heaviest level
// (the mountains' last: the most props and course items, on the most terrain; MUDTRACK_BENCH_LEVEL=SET:LEVEL
// picks another) is entered with a car driving in circles at full throttle:
// - simulation: headless frames at the physics rate (target: at least 50x real time; x_real_time is
//   simulated seconds per second taken);
// - picture: the same level drawn at 1280x720 on Mesa's software renderer with no display, at each quality
//   level (the argument: 0 Low, 1 Medium, 2 High; targets at Low, the quality a first start on the
//   software renderer picks: median frame under 8 ms on all cores and under 16.7 ms under
//   `taskset -c 0,1`); the time per iteration is one frame, step and draw, and
//   median_ms the median of them;
// - a whole windowed run as a player makes it: from the splash through the main menu into the level, five
//   seconds of driving, then a restart and five more, at the quality a first start on the software
//   renderer picks (targets: first frame drawn under 0.15 s after the
//   game is created, longest frame of the run under 50 ms, scene loads included, peak memory under 120 MB).
//   Counters: first_frame_ms, longest_ms, longest_at (the run's phase where the longest frame fell, see
//   Phase) and peak_mb (the process's peak resident memory), each beside its target (*_target_*), and
//   renderer_libraries_mb (how much of the resident memory is Mesa's libraries at the run's end). Run it
//   alone (--benchmark_filter=wholeRun) for the peak to be this run's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/driver/driver.h"
#include "app/program/game_app.h"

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

// As the main menu and the level selection leave it.
void choose(app::Driver& driver, Level level) {
    const char* keys[] = {"SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"};
    driver.respond(R"({"cmd":"prefs.set","key":"EnvironmentType","int":)" + std::to_string(level.set) + "}");
    driver.respond(std::string(R"({"cmd":"prefs.set","key":")") + keys[level.set] + R"(","int":)" +
                   std::to_string(level.level) + "}");
}

void enter(app::Driver& driver, Level level) {
    choose(driver, level);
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

enum class Phase { Splash, MainMenu, FirstLoad, Driving, Restart, DrivingAgain };

// Times each frame of a windowed run, one frame per call, and keeps the longest. Frames are paced at 60 a
// second, as the game's frame loop paces them, so that what runs beside the frames (terrains made on other
// threads while the splash and the loading bar show) gets the time it has in a player's run.
class RunClock {
public:
    static constexpr std::chrono::microseconds kFrame{16667};

    RunClock(app::GameApp& game, app::Driver& driver) : game_(game), driver_(driver) {}

    double frame(std::string_view command = R"({"cmd":"frames","n":1})") {
        const auto start = std::chrono::steady_clock::now();
        driver_.respond(command);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > longest) {
            longest = ms;
            longestAt = phase;
        }
        ++frames;
        std::this_thread::sleep_until(start + kFrame);
        return ms;
    }
    // Frames until the scene is active, at most `limit` of them.
    void framesUntil(const std::string& scene, int limit = 3000) {
        for (int i = 0; i < limit && game_.engine().activeScene().name() != scene; ++i) frame();
    }
    void framesFor(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Phase phase = Phase::Splash;
    double longest = 0;
    Phase longestAt = Phase::Splash;
    int frames = 0;

private:
    app::GameApp& game_;
    app::Driver& driver_;
};

// The most resident memory the process has had so far, from the kernel's high-water mark.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // the kernel counts kB
    return 0;
}

// What the software renderer's own libraries (its JIT compiler and the driver) hold resident now. Their
// pages are in from the first frame on, and count in the peak like the game's own memory.
double rendererLibraryMegabytes() {
    std::ifstream maps("/proc/self/smaps");
    double kilobytes = 0;
    bool renderer = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            if (renderer) kilobytes += std::stod(line.substr(4));
        } else if (line.find(" r") != std::string::npos && line.find('-') < line.find(' ')) {
            renderer = line.find("libLLVM") != std::string::npos || line.find("/dri/") != std::string::npos;
        }
    }
    return kilobytes / 1024;
}

// A player's first start drawn by the software renderer stores the lowest quality; a driver session keeps
// the quality as it is, so the run does what that first start does.
void startsAsOnSoftwareRenderer(app::GameApp& game, app::Driver& driver) {
    game.device().qualityLevels.setLevel(0);
    driver.respond(R"({"cmd":"prefs.set","key":"QualitySetting","int":3})");
}

void wholeRun(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        const auto created = std::chrono::steady_clock::now();
        app::GameApp game(options(false));
        game.boot();
        app::Driver driver(game);
        startsAsOnSoftwareRenderer(game, driver);
        RunClock clock(game, driver);
        clock.frame();
        state.counters["first_frame_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created).count();
        clock.framesUntil("MainMenu");
        clock.phase = Phase::MainMenu;
        clock.framesFor(60);
        // The main menu's play button, as it asks for the level.
        clock.phase = Phase::FirstLoad;
        choose(driver, heaviestLevel());
        driver.respond(R"({"cmd":"prefs.set","key":"SceneToLoad","string":"GamePlay"})");
        clock.frame(R"({"cmd":"load","scene":"Loading"})");
        clock.framesUntil("GamePlay");
        clock.framesFor(3);
        driver.respond(R"({"cmd":"call","script":"GameController","op":"SkipIntroTour"})");
        driver.respond(R"({"cmd":"axis","name":"Vertical","value":1})");
        clock.phase = Phase::Driving;
        clock.framesFor(300);
        clock.phase = Phase::Restart;
        clock.frame(R"({"cmd":"call","script":"GamePlayButtonHandler","op":"RestartBtnClicked"})");
        clock.framesUntil("Loading");
        clock.framesUntil("GamePlay");
        clock.framesFor(3);
        driver.respond(R"({"cmd":"call","script":"GameController","op":"SkipIntroTour"})");
        clock.phase = Phase::DrivingAgain;
        clock.framesFor(300);
        state.counters["longest_ms"] = clock.longest;
        state.counters["longest_at"] = static_cast<double>(clock.longestAt);
        state.counters["frames"] = clock.frames;
        state.counters["renderer_libraries_mb"] = rendererLibraryMegabytes();  // while the game still draws
    }
    state.counters["peak_mb"] = peakResidentMegabytes();
    state.counters["first_frame_target_ms"] = 150;
    state.counters["longest_target_ms"] = 50;
    state.counters["peak_target_mb"] = 120;
}
BENCHMARK(wholeRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
