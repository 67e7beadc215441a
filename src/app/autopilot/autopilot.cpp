/*
 * Plays levels by itself and reports whether each was finished in time. A run first turns the
 * launch options into a list of level and vehicle choices, then opens a fresh app for each, starts
 * the level and drives it frame by frame. In each frame the sight gives a view of the level, the
 * pilot turns it into controls, the hands apply them and the app steps once. The loop ends on
 * completion, failure, a clock that crawls, too long a wait or a closed window, and the result
 * becomes one line of the report.
 */
#include "app/autopilot/autopilot.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "app/autopilot/pilot.h"
#include "app/autopilot/pilot_sight.h"
#include "app/autopilot/player_hands.h"
#include "app/program/content_folder.h"
#include "app/program/game_app.h"
#include "gameplay/content/level_content.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/level/timer.h"
#include "platform/render/no_display_error.h"
#include "platform/ui/text.h"

namespace app {

namespace {

constexpr double kOvertime = 30;         // seconds past the limit before it stops waiting for the end
constexpr double kScreenWithin = 8;      // seconds from the completion to its screen (5 behind an outro)
// Both are distances on the ground: the first is measured to an animal's centre, the second is
// taken off a danger zone's radius.
constexpr float kNearAnimal = 9, kNearHazard = 3;

// An empty reference counts as not shown, so callers need no test of their own.
bool shown(const engine::Ref<engine::Entity>& e) { return e && e->activeInHierarchy(); }

// The number must fill the whole text and lie in range. With a count of 10, "9" passes, while
// "10", "-1", "3x", "+3" and an empty text all throw.
int parseIndex(std::string_view text, int count, const char* what) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value >= count)
        throw std::invalid_argument(std::string(what) + " must be a whole number from 0 to " + std::to_string(count - 1) +
                                    ", got '" + std::string(text) + "'");
    return value;
}

// A level that starts on foot with no vehicle to get into is the same run whatever the garage chose.
bool takesVehicle(const game::LevelContent& levels, int levelSet, int level) {
    return !levels.levels[level].onFoot || levels.sets[levelSet].levels[level].getIn.has_value();
}

// Gives an empty text when there is no timer or it has no label, and whyFailed then judges by the
// surroundings alone.
std::string timerShows() {
    game::Timer* timer = game::Timer::Instance.get();
    return timer && timer->TimerText ? timer->TimerText->text : "";
}

// What a player would say ended the run, from what is on the screen and around the vehicle at the end.
std::string whyFailed(const PilotView& last, const std::string& timer) {
    // The clock is asked first, so a run that ends at zero beside an animal is still put down to
    // time.
    if (timer == "00:00" || timer == "00:00:00") return "the time ran out";
    const char* why = "the level failed";
    for (const PilotView::Keepout& k : last.keepouts) {
        const float d = std::hypot(k.center.x - last.position.x, k.center.z - last.position.z);
        // An animal counts within 9 of its centre. A still zone of radius 10 counts within 10 - 3
        // + 2 = 9. The first match in the list wins, even if another is nearer.
        if (k.moving && d < kNearAnimal) why = "ran into an animal";
        else if (!k.moving && d < k.radius - kNearHazard + 2) why = "drove into a danger zone";
        else continue;
        break;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s at (%.0f, %.0f)", why, last.position.x, last.position.z);
    return line;
}

void paceToRealTime(std::chrono::steady_clock::time_point& next) {
    // The target moves on from the previous target, not from the present moment, so small
    // oversleeps do not add up. After a slow frame the sleep returns at once until the schedule is
    // caught up.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(LevelLaunch::kFrameSeconds));
    std::this_thread::sleep_until(next);
}

// The frame just drawn, once the level has run as long as --picture-at asks.
bool takePicture(GameApp& app) {
    // Needs an app with a presenter, which the caller checks. A false result means the picture is
    // not due yet and the caller asks again next frame.
    const LaunchOptions& options = app.options();
    game::GameController* c = game::GameController::Instance.get();
    if (!options.picture || !c || c->levelSeconds() < options.pictureAt) return false;
    app.presenter()->screenshot(*options.picture);
    return true;
}

}  // namespace

// With no display to watch it on, the autopilot plays headless rather than not at all.
std::unique_ptr<GameApp> Autopilot::open(LaunchOptions& options) {
    try {
        return std::make_unique<GameApp>(options);
    } catch (const engine::NoDisplayError& e) {
        std::fprintf(stderr, "mudtrack: no display (%s); the autopilot plays headless\n", e.reason().c_str());
        // This changes the caller's options, so the later runs of the same plan go straight to
        // headless without trying the display again.
        options.headless = true;
        return std::make_unique<GameApp>(options);
    }
}

std::vector<LevelChoice> Autopilot::plan(const std::string& wanted, std::optional<int> vehicle,
                                         const game::LevelContent& levels, int vehicles) {
    // Checked before the level text is read, and for on-foot levels too, where the vehicle makes
    // no difference.
    if (vehicle && (*vehicle < 0 || *vehicle >= vehicles))
        throw std::invalid_argument("--vehicle must be from 0 to " + std::to_string(vehicles - 1) + ", got " +
                                    std::to_string(*vehicle));
    std::vector<std::pair<int, int>> picked;
    if (wanted == "all") {
        for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
            for (int l = 0; l < game::LevelContent::kLevels; ++l) picked.emplace_back(s, l);
    } else {
        const auto colon = wanted.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("--autoplay takes SET:LEVEL (such as 0:3) or all, got '" + wanted + "'");
        // Only the first colon splits the text, so "0:3:1" leaves "3:1" as the level, which
        // parseIndex refuses.
        picked.emplace_back(parseIndex(std::string_view(wanted).substr(0, colon), game::LevelContent::kLevelSets, "the level set"),
                            parseIndex(std::string_view(wanted).substr(colon + 1), game::LevelContent::kLevels, "the level"));
    }
    std::vector<LevelChoice> runs;
    // With four vehicles and none asked for, "0:3" gives four runs, or a single one with vehicle 0
    // if that level never uses a vehicle. A vehicle that was asked for always gives one run per
    // level.
    for (auto [s, l] : picked) {
        if (vehicle) runs.push_back({s, l, *vehicle});
        else if (!takesVehicle(levels, s, l)) runs.push_back({s, l, 0});
        else
            for (int v = 0; v < vehicles; ++v) runs.push_back({s, l, v});
    }
    return runs;
}

Autopilot::Result Autopilot::play(GameApp& app, const LevelChoice& choice) {
    LevelLaunch::start(app, choice);
    return drive(app, choice);
}

Autopilot::Result Autopilot::drive(GameApp& app, const LevelChoice& choice) {
    // Starts as a run not completed, with the level's time as its limit. The limit depends on the
    // level number alone, not on the level set.
    Result result{choice, false, 0, static_cast<double>(app.levels().levels[choice.level].time), {}};
    PilotSight sight(app.engine());
    Pilot pilot;
    PlayerHands hands(app);
    const double dt = LevelLaunch::kFrameSeconds;
    // Two times are kept from here: the game clock's advance since this moment, and the sum of the
    // frames stepped. Comparing them shows whether the game has been slowed down.
    const double start = app.engine().clock().time();
    auto next = std::chrono::steady_clock::now();
    // Keeps the last view from before the level was over, since whyFailed needs the vehicle's
    // place and surroundings at that point.
    PilotView last;
    double completedAt = -1, stepped = 0;
    bool pictured = false;
    for (;; stepped += dt) {
        // Fetched anew each frame because a step may take the controller away; a pointer kept from
        // an earlier frame could dangle.
        game::GameController* c = game::GameController::Instance.get();
        const double played = app.engine().clock().time() - start;
        // The run time stays negative until the level is completed. From then on the loop keeps
        // playing until the completion screen shows, or for 8 s at most, and reports the level's
        // own time rather than the time waited.
        if (c && c->levelRunTimeMs >= 0) {
            if (completedAt < 0) completedAt = played;
            if (shown(c->gameCompleteScreen) || played - completedAt > kScreenWithin) {
                result.completed = true;
                result.seconds = c->levelRunTimeMs / 1000.0;
                return result;
            }
        }
        // Comes after the completion test, so a window closed in the frame that shows the
        // completion screen still leaves a completed run.
        if (app.engine().quitRequested()) {
            result.seconds = played;
            result.why = "the window was closed";
            return result;
        }
        // Frames played past the limit while the level's clock crawled: the game was left slowed down.
        if (stepped > result.limit + kOvertime && played < stepped / 2) {
            result.seconds = played;
            // With a limit of 60 s, 91 s of frames against 40 s of game clock ends the run: 91 is
            // past 60 + 30 and 40 is under half of 91. The share is cut to a whole number, here
            // 43%.
            result.why = "the game crawled: its clock ran " + std::to_string(static_cast<int>(100 * played / stepped)) +
                         "% of the frames' time";
            return result;
        }
        if (!c || shown(c->gameFailedScreen) || played > result.limit + kOvertime) {
            result.seconds = played;
            // A missing controller must be tested first, as the other cases read its fields.
            result.why = !c ? "the level went away" : shown(c->gameFailedScreen) ? whyFailed(last, timerShows())
                                                                                   : "it never reached the end";
            return result;
        }
        hands.beforeFrame();
        PilotView view = sight.look();
        // The controls are worked out from this frame's view and applied before the step below, so
        // the step plays with them and not with those of the frame before.
        const PilotControls controls = pilot.steer(view, dt);
        hands.hold(controls.horizontal, controls.vertical);
        for (const std::string& key : controls.taps) hands.tap(key);
        // The view is moved from here and must not be read further down.
        if (view.phase != PilotView::Phase::Over) last = std::move(view);
        app.step(dt);
        if (app.presenter()) {
            // Takes one picture per run at most. A headless run has no presenter, so it takes none
            // and plays as fast as it can.
            if (!pictured) pictured = takePicture(app);
            // Paced for a person to watch; a run for a picture has nobody watching.
            if (!app.options().picture) paceToRealTime(next);
        }
    }
}

std::string Autopilot::report(const Result& r, const std::string& vehicleName) {
    char line[256];
    // Rounded to the nearest whole number: 45.5 s of 60 s reads as 76%. A level without a limit
    // reads as 0% instead of dividing by zero.
    const int share = r.limit > 0 ? static_cast<int>(std::lround(100 * r.seconds / r.limit)) : 0;
    if (r.passed())
        std::snprintf(line, sizeof line, "level %s, %s: completed in %.2f s of %.0f s (%d%%)", r.choice.name().c_str(),
                      vehicleName.c_str(), r.seconds, r.limit, share);
    else if (r.completed)
        std::snprintf(line, sizeof line, "level %s, %s: too slow, completed in %.2f s of %.0f s (%d%%, more than %d%%)",
                      r.choice.name().c_str(), vehicleName.c_str(), r.seconds, r.limit, share,
                      static_cast<int>(kPassShare * 100));
    else
        std::snprintf(line, sizeof line, "level %s, %s: FAILED after %.2f s of %.0f s: %s", r.choice.name().c_str(),
                      vehicleName.c_str(), r.seconds, r.limit, r.why.c_str());
    return line;
}

Autopilot::Plan Autopilot::planFor(const LaunchOptions& options) {
    const std::filesystem::path content =
        options.contentDir ? *options.contentDir : ContentFolder::besideProgram(ContentFolder::runningProgram());
    // Levels and vehicles are loaded here before any app is opened, so a bad level or vehicle
    // choice throws before a window appears.
    const game::LevelContent levels = game::LevelContent::load(content);
    const engine::VehicleCatalog catalog = engine::VehicleCatalog::load(content / ContentFolder::kVehiclesFile);
    Plan plan;
    for (const auto& design : catalog.designs()) plan.vehicleNames.push_back(design.name);
    // The option --autoplay must be set, as it is read without a test. The names stand in
    // catalogue order, so a choice's vehicle number is also its index into them.
    plan.runs = Autopilot::plan(*options.autoplay, options.vehicle, levels, static_cast<int>(plan.vehicleNames.size()));
    return plan;
}

int Autopilot::run(const LaunchOptions& options, std::ostream& out) {
    const auto [runs, vehicleNames] = planFor(options);
    LaunchOptions launch = options;
    int passed = 0;
    for (const LevelChoice& choice : runs) {
        // Each run has its own app, destroyed at the end of the pass before the next one opens, so
        // no level starts in an app that another has played in.
        std::unique_ptr<GameApp> app = open(launch);
        const Result result = play(*app, choice);
        passed += result.passed() ? 1 : 0;
        out << report(result, vehicleNames[choice.vehicle]) << std::endl;
        // Closing the window is the person watching saying they have seen enough.
        if (app->engine().quitRequested()) break;
    }
    out << "autoplay: " << passed << " of " << runs.size() << " runs completed within "
        << static_cast<int>(kPassShare * 100) << "% of their time limits" << std::endl;
    // Measured against the whole plan, so stopping early counts as failure: three passes out of
    // five planned runs give 1.
    return passed == static_cast<int>(runs.size()) ? 0 : 1;
}

}  // namespace app
