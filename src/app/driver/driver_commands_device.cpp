// Commands about the machine and the services around the game: network, clock, screen, prefs.get,
// prefs.set, prefs.all, log, urls, notifications, screenshot.
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/program/game_app.h"
#include "platform/engine/json_codec.h"

namespace app {

namespace {

using json = nlohmann::json;

// Whole numbers up to 2^24 are exact in a float, so each side within this limit survives the
// conversion in screen() unchanged.
constexpr long long kMaxScreenSide = 16384;
// Comes to 878,400 hours, or 3,162,240,000 seconds. That is too many for a 32-bit int, so clock()
// rounds with llround.
constexpr double kMaxClockHours = 24.0 * 366 * 100;

json network(GameApp& app, const DriverRequest& request) {
    app.device().reachability.setReachable(request.boolean("reachable"));
    return {};
}

json clock(GameApp& app, const DriverRequest& request) {
    engine::LocalClock& clock = app.device().clock;
    // The two fields are alternatives, and the name that oneOf returns picks the branch.
    if (request.oneOf({"set", "advance_hours"}) == "set") {
        try {
            clock.setManual(request.string("set"));
        } catch (const std::invalid_argument& e) {
            throw request.error("set", std::string("is not a local date-time: ") + e.what());
        }
    } else {
        double hours = request.number("advance_hours", -kMaxClockHours, kMaxClockHours);
        // Hours may be fractions or negative: 1.5 becomes 5400 seconds and -1 becomes -3600. An
        // advance under half a second, such as 0.0001 hours (0.36 s), rounds to nothing.
        clock.advanceSeconds(std::llround(hours * 3600));
    }
    return {{"now", clock.now().format()}};
}

json screen(GameApp& app, const DriverRequest& request) {
    auto width = request.integer("width", 1, kMaxScreenSide);
    auto height = request.integer("height", 1, kMaxScreenSide);
    // Both sides are read before the size is set, so a refused height does not leave a new width
    // behind.
    app.ui().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    return {{"width", width}, {"height", height}};
}

// Each alternative keeps its own JSON type, an int as a number and a string as a string. An
// alternative added to PrefsValue would also need a case in prefsGet, which calls whatever is not
// an int "string".
json prefsValue(const engine::PrefsValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

json prefsGet(GameApp& app, const DriverRequest& request) {
    std::optional<engine::PrefsValue> value = app.prefs().find(request.string("key"));
    // A missing key is an answer, not an error. The reply has the same three fields either way, so
    // a client can read them without testing for them first.
    if (!value) return {{"exists", false}, {"type", nullptr}, {"value", nullptr}};
    return {{"exists", true},
            {"type", std::holds_alternative<int>(*value) ? "int" : "string"},
            {"value", prefsValue(*value)}};
}

json prefsSet(GameApp& app, const DriverRequest& request) {
    std::string key = request.string("key");
    if (request.oneOf({"int", "string"}) == "int") {
        // Read as a wide integer within the limits of int, so 2147483648 is refused instead of
        // wrapping in the cast below.
        auto value = request.integer("int", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        app.prefs().setInt(key, static_cast<int>(value));
    } else {
        app.prefs().setString(key, request.string("string"));
    }
    // The game plays on with the value (the log has the error line, naming what was not saved); automation
    // must hear that not everything was saved.
    if (std::optional<std::string> error = app.prefs().saveError()) {
        throw DriverError("\"" + key + "\" is set, but not every change reached the preferences file (" + *error +
                          "); what was not saved holds for this session and is written again with the next change");
    }
    return {};
}

json prefsAll(GameApp& app) {
    // Starts as an object so that an empty store gives {} and not null; the arrays in log() and
    // notifications() start as they do for the same reason.
    json values = json::object();
    for (const auto& [key, value] : app.prefs().all()) values[key] = prefsValue(value);
    // The entries stay nested under "values". Returned at the top level, a preference named "ok"
    // would overwrite the reply's own "ok" when dispatch() merges the fields.
    return {{"values", values}};
}

json log(GameApp& app, const DriverRequest& request) {
    // Without "since" the count starts at 0. The lower bound of 0 keeps the cast to unsigned from
    // turning a negative number into a huge one.
    auto since = request.optionalInteger("since", 0, std::numeric_limits<long long>::max()).value_or(0);
    json lines = json::array();
    for (const engine::LogLine& line : app.logBuffer().since(static_cast<std::uint64_t>(since)))
        lines.push_back({{"seq", line.seq}, {"level", engine::levelName(line.level)}, {"text", line.text}});
    // "next" comes from the log itself and not from the last line listed, so it is there even when
    // "lines" is empty.
    return {{"lines", lines}, {"next", app.engine().log().nextSeq()}};
}

json notifications(GameApp& app) {
    json pending = json::array();
    for (const engine::PendingNotification& n : app.notifications().pending())
        pending.push_back({{"delaySeconds", n.delaySeconds},
                           {"due", n.due.format()},
                           {"title", n.title},
                           {"message", n.message},
                           {"color", engine::JsonCodec<engine::Color>::toJson(n.color)},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon}});
    return {{"pending", pending}};
}

json screenshot(GameApp& app, const DriverRequest& request) {
    engine::Presenter* window = app.presenter();
    // Tested before the file name is looked at, so a run without a window gets this error whatever
    // the path.
    if (!window) throw DriverError("screenshot: screenshots need the window (not with --headless)");
    std::string file = request.string("file");
    if (file.empty()) throw request.error("file", "must be the path of the PNG to write, got an empty string");
    try {
        window->screenshot(file);
        // The reply names the absolute path, because a relative one means something only in this
        // program's working directory.
        return {{"file", std::filesystem::absolute(file).string()}};
    } catch (const std::exception& e) {
        throw DriverError("screenshot: " + std::string(e.what()));
    }
}

}  // namespace

// The names listed with each command are what checkFields() lets through, so a field that a
// handler starts to read must be added here too. The handlers keep a reference to the app, which
// must therefore outlive the driver.
void addDeviceCommands(Driver& driver) {
    GameApp& app = driver.app();
    driver.add("network", {"reachable"}, [&app](const DriverRequest& r) { return network(app, r); });
    driver.add("clock", {"set", "advance_hours"}, [&app](const DriverRequest& r) { return clock(app, r); });
    driver.add("screen", {"width", "height"}, [&app](const DriverRequest& r) { return screen(app, r); });
    driver.add("prefs.get", {"key"}, [&app](const DriverRequest& r) { return prefsGet(app, r); });
    driver.add("prefs.set", {"key", "int", "string"}, [&app](const DriverRequest& r) { return prefsSet(app, r); });
    driver.add("prefs.all", {}, [&app](const DriverRequest&) { return prefsAll(app); });
    driver.add("log", {"since"}, [&app](const DriverRequest& r) { return log(app, r); });
    // The json type is spelled out because a lambda cannot deduce its return type from a bare
    // braced list.
    driver.add("urls", {}, [&app](const DriverRequest&) { return json{{"opened", app.device().urlOpener.opened()}}; });
    driver.add("screenshot", {"file"}, [&app](const DriverRequest& r) { return screenshot(app, r); });
    driver.add("notifications", {}, [&app](const DriverRequest&) { return notifications(app); });
}

}  // namespace app
