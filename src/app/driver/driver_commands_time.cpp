// Commands that move time and report where the game is: frames, advance, until, state, load.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/program/game_app.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/json_codec.h"
#include "platform/render/render_settings.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace app {

namespace {

using json = nlohmann::json;

// One frame at 60 frames per second, used when a request gives no 'dt' and for the single frame
// that load runs.
constexpr double kDefaultDt = 1.0 / 60;

// The range check lets 0 through, so it is refused separately: framesFor divides by this value,
// and frames of no length would never cover any time.
double frameDelta(const DriverRequest& request) {
    double dt = request.optionalNumber("dt", 0, 1).value_or(kDefaultDt);
    if (dt <= 0) throw request.error("dt", "must be above 0 (real seconds per frame, at most 1)");
    return dt;
}

// Frames that cover `seconds` at `dt` each; 1/(1/60) must be 60 frames, not 61.
long long framesFor(const DriverRequest& request, std::string_view field, double seconds, double dt) {
    // Part of a frame counts as a whole one: 0.05 seconds at dt 0.02 is 2.5, so 3 frames run. The
    // small amount taken off keeps a quotient that rounding left just above a whole number from
    // costing an extra frame.
    double frames = std::ceil(seconds / dt - 1e-9);
    // Compared as a double, before the cast below, because converting a double that a long long
    // cannot hold is undefined behaviour.
    if (frames > static_cast<double>(Driver::kMaxFramesPerCommand)) {
        // A dt near the smallest double makes the count too large for a double to hold.
        std::string count = std::isfinite(frames) ? json(frames).dump() : "more than " + json(std::numeric_limits<double>::max()).dump();
        throw request.error(field, "needs " + count + " frames at dt " + json(dt).dump() + "; at most " +
                                       std::to_string(Driver::kMaxFramesPerCommand) +
                                       " run per command (use a larger 'dt' or fewer seconds)");
    }
    // For 0 seconds the ceiling of -1e-9 is zero, so no frames run.
    return std::max(0LL, static_cast<long long>(frames));
}

// Runs frames until `done` says so after one, `frames` have run, or the game quits.
template <class Done>
void runFrames(GameApp& app, long long frames, double dt, Done done) {
    // The quit request is tested before each frame, so a game that quits during one gets no
    // further frame. With 0 frames `done` is not called at all.
    for (long long i = 0; i < frames && !app.engine().quitRequested(); ++i) {
        app.step(dt);
        if (done()) return;
    }
}

// Gives frames, advance and state the same four keys, so their replies can be compared directly.
json whereNow(GameApp& app) {
    engine::Clock& clock = app.engine().clock();
    return {{"scene", app.engine().activeScene().name()},
            {"time", clock.time()},
            {"realtime", clock.realTime()},
            {"frame", clock.frame()}};
}

json frames(GameApp& app, const DriverRequest& request) {
    // With n 0 no frame runs and the reply just tells where the game is.
    long long n = request.integer("n", 0, Driver::kMaxFramesPerCommand);
    runFrames(app, n, frameDelta(request), [] { return false; });
    return whereNow(app);
}

json advance(GameApp& app, const DriverRequest& request) {
    double dt = frameDelta(request);
    double seconds = request.number("seconds", 0, 1e9);
    // The time covered can exceed the time asked for: 1 second at dt 0.3 runs 4 frames, which is
    // 1.2 seconds.
    runFrames(app, framesFor(request, "seconds", seconds, dt), dt, [] { return false; });
    return whereNow(app);
}

// What `until` waits for, checked before the first frame and after each one.
std::function<bool()> condition(GameApp& app, const DriverRequest& request) {
    // The view is one of the literals in this list, so it stays valid and can serve as the field
    // name below.
    std::string_view kind = request.oneOf({"scene", "active", "log"});
    std::string wanted = request.string(kind);
    if (request.has("since") && kind != "log") throw request.error("since", "goes with 'log' only");
    engine::Engine& engine = app.engine();
    // `wanted` is captured by copy because the closure outlives this function. Only the active
    // scene counts; another loaded scene of that name does not meet the condition.
    if (kind == "scene") return [&engine, wanted] { return engine.activeScene().name() == wanted; };
    if (kind == "active")
        return [&engine, wanted] {
            // The path is looked up at every check, not once, because the entity may appear or be
            // destroyed between frames. One that is not there counts as not active and is no
            // error.
            engine::Entity* e = engine::EntityPaths::find(engine, wanted);
            return e && e->activeInHierarchy();
        };
    // Without 'since' the search starts at sequence number 0, so a line logged before this command
    // can meet the condition at once.
    auto since = static_cast<std::uint64_t>(request.optionalInteger("since", 0, std::numeric_limits<long long>::max()).value_or(0));
    return [&app, wanted, since]() mutable {
        if (app.logBuffer().find(wanted, since)) return true;
        since = app.engine().log().nextSeq();  // lines already searched need not be searched again
        return false;
    };
}

json until(GameApp& app, const DriverRequest& request) {
    auto met = condition(app, request);
    double dt = frameDelta(request);
    double maxSeconds = request.number("max_seconds", 0, 1e9);
    // The time limit is turned into a frame count. With max_seconds 0 no frame runs and only the
    // first check decides.
    long long limit = framesFor(request, "max_seconds", maxSeconds, dt);
    double start = app.engine().clock().realTime();
    bool done = met();
    // The lambda stores the result in `done` as well as returning it, so the reply knows why the
    // loop ended. Running out of frames or a quit gives met false, not an error.
    if (!done) runFrames(app, limit, dt, [&] { return done = met(); });
    return {{"met", done}, {"elapsed", app.engine().clock().realTime() - start}};
}

// A scene without a skybox is reported as null. Otherwise each colour is listed under its property
// name.
json sky(engine::Scene& scene) {
    const auto& skybox = scene.settings<engine::RenderSettings>().skybox;
    if (!skybox) return nullptr;
    json colors = json::object();
    for (const auto& [property, color] : skybox->colors()) colors[property] = engine::JsonCodec<engine::Color>::toJson(color);
    return {{"name", skybox->name()}, {"colors", colors}};
}

json state(GameApp& app) {
    engine::Engine& engine = app.engine();
    json scenes = json::array();
    for (engine::Scene* scene : engine.loadedScenes()) scenes.push_back(scene->name());
    json reply = whereNow(app);
    // Merges these keys into the ones from whereNow. update() overwrites a key that is already
    // there, so a new entry must not reuse "scene", "time", "realtime" or "frame".
    reply.update({
        {"scenes", scenes},
        {"sceneLoads", engine.scenes().sceneLoads()},
        {"timeScale", engine.clock().timeScale()},
        {"listenerVolume", app.audio().listenerVolume()},
        {"masterVolume", app.audio().masterVolume()},
        {"qualityLevel", app.device().qualityLevels.level()},
        {"fog", engine.activeScene().settings<engine::RenderSettings>().fog},
        {"sky", sky(engine.activeScene())},
        {"screenNeverSleeps", app.device().screenSleep.neverSleep()},
        {"fullscreen", app.device().display.fullscreen()},
        {"logEnabled", engine.log().enabled()},
        {"steeringWheel", engine::VehicleControls::useSteeringWheel},
        {"steeringSensitivity", engine::CarController::steeringSensitivity},
        {"quit", engine.quitRequested()},
    });
    return reply;
}

std::string sceneNames(engine::Engine& engine) {
    std::string out;
    for (const auto& name : engine.scenes().names()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

json load(GameApp& app, const DriverRequest& request) {
    std::string scene = request.string("scene");
    // Tested before the load, so an unknown name leaves the current scene running and is answered
    // with the names that exist.
    if (!app.engine().scenes().has(scene))
        throw request.error("scene", "names no scene: there is no '" + scene + "' (scenes: " + sceneNames(app.engine()) + ")");
    app.engine().loadScene(scene);
    // One frame runs before the reply, so the scene named is the one active after that frame. The
    // load command therefore also costs a frame of game time.
    app.step(kDefaultDt);
    return {{"scene", app.engine().activeScene().name()}};
}

}  // namespace

// The handlers hold a reference to the app, which must outlive them. `state` takes no fields and
// so ignores its request.
void addTimeCommands(Driver& driver) {
    GameApp& app = driver.app();
    driver.add("frames", {"n", "dt"}, [&app](const DriverRequest& r) { return frames(app, r); });
    driver.add("advance", {"seconds", "dt"}, [&app](const DriverRequest& r) { return advance(app, r); });
    driver.add("until", {"scene", "active", "log", "since", "max_seconds", "dt"},
               [&app](const DriverRequest& r) { return until(app, r); });
    driver.add("state", {}, [&app](const DriverRequest&) { return state(app); });
    driver.add("load", {"scene"}, [&app](const DriverRequest& r) { return load(app, r); });
}

}  // namespace app
