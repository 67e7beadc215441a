/*
 * Turns the arguments into a LaunchOptions, or into the text and status to end with. parse()
 * builds a CLI11 parser, define() binds the flags to the fields of one Flags object and attaches
 * the check functions, and finish() copies the values that were given into the options. The checks
 * run during the parse, so a bad value never reaches finish(). The Flags object and the parser
 * must both stay alive until finish() is done, since CLI11 writes through references to the one
 * and the option pointers belong to the other.
 */
#include "app/program/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/program/content_folder.h"
#include "gameplay/content/level_content.h"

namespace app {

namespace {

// A CLI11 message may span lines and the error must be one: "a\nb\n" becomes "a b " and then "a
// b".
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Validators return what is wrong with the text, or nothing.
constexpr int kSmallestWindowSide = 200, kLargestWindowSide = 16384;

std::string checkLatency(const std::string& text) {
    double seconds = -1;
    // from_chars reads no leading space or plus sign and ignores the locale. It stops at the first
    // character it cannot use, hence the test that it reached the end: "1.5s" is read up to the s
    // and refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    bool whole = ec == std::errc() && end == text.data() + text.size();
    // from_chars takes "inf" and "nan" as numbers, so they are turned away here.
    if (whole && std::isfinite(seconds) && seconds >= 0) return {};
    return "expected seconds (a number >= 0), got '" + text + "'";
}

// "WxH": the window's width and height in pixels; nothing when the text is not that.
std::optional<std::pair<int, int>> windowSize(std::string_view text) {
    // The split is at the first x. "1280x720" gives 1280 and 720; in "1280x720x2" the second part
    // is "720x2", which is not read to its end, so the whole text is refused.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view part) {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && value >= kSmallestWindowSide && value <= kLargestWindowSide
                   ? std::optional(value)
                   : std::nullopt;
    };
    const auto width = side(text.substr(0, x)), height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair(*width, *height);
}

// Calls the same windowSize() that finish() calls later, so a text that passes here is sure to be
// read there.
std::string checkWindowSize(const std::string& text) {
    if (windowSize(text)) return {};
    return "expected WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestWindowSide) + " to " +
           std::to_string(kLargestWindowSide) + ", got '" + text + "'";
}

// Reads the text as checkLatency() does, but refuses 0 as well as negatives.
std::string checkMinutes(const std::string& text) {
    double minutes = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    bool whole = ec == std::errc() && end == text.data() + text.size();
    if (whole && std::isfinite(minutes) && minutes > 0) return {};
    return "expected minutes (a number > 0), got '" + text + "'";
}

std::string checkPath(const std::string& text) { return text.empty() ? "needs a path, got an empty one" : ""; }

std::string checkContent(const std::string& text) {
    // An empty path would otherwise be reported as '' does not exist.
    if (text.empty()) return checkPath(text);
    return ContentFolder::problem(text);
}

std::string checkSeed(const std::string& text) {
    std::uint32_t seed = 0;
    // An unsigned target takes no minus sign, so "-1" is refused rather than wrapped to
    // 4294967295, and 4294967296 fails as out of range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size())
        return "expected a whole number from 0 to 4294967295, got '" + text + "'";
    return {};
}

// "SET:LEVEL" with both in range, or (where `all` allows it) "all".
std::string checkLevelName(const std::string& text, bool all) {
    if (all && text == "all") return {};
    const std::string expected = all ? "SET:LEVEL (such as 0:3) or all" : "SET:LEVEL (such as 0:3)";
    const auto colon = text.find(':');
    if (colon == std::string::npos) return "expected " + expected + ", got '" + text + "'";
    // The count is exclusive: with a count of 10, 0 to 9 pass. An empty part, as after the colon
    // in "0:", fails in from_chars.
    auto inRange = [](std::string_view part, int count) {
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && value >= 0 && value < count;
    };
    const std::string_view view(text);
    if (!inRange(view.substr(0, colon), game::LevelContent::kLevelSets))
        return "the level set must be from 0 to " + std::to_string(game::LevelContent::kLevelSets - 1) + ", got '" + text + "'";
    if (!inRange(view.substr(colon + 1), game::LevelContent::kLevels))
        return "the level must be from 0 to " + std::to_string(game::LevelContent::kLevels - 1) + ", got '" + text + "'";
    return {};
}

// Where CLI11 puts the parsed values. Several fields that are optional in LaunchOptions are held
// here as plain values, and the matching option pointer tells whether the flag was given. The
// pointers are null until define() fills them.
struct Flags {
    LaunchOptions options;
    std::string prefsFile, dataDir, contentDir, adFill = "all", size;
    std::string autoplay, replay;
    int vehicle = 0;
    int prefsMaxPages = 0;
    CLI::Option* prefsMaxPagesOption = nullptr;
    std::uint32_t seed = 1;
    CLI::Option* autoplayOption = nullptr;
    CLI::Option* replayOption = nullptr;
    CLI::Option* vehicleOption = nullptr;
    CLI::Option* soakOption = nullptr;
    double soakMinutes = 0;
    CLI::Option* pictureOption = nullptr;
    std::string picture;
    CLI::Option* prefs = nullptr;
    CLI::Option* data = nullptr;
    CLI::Option* content = nullptr;
};

// The order of the definitions matters: needs() and excludes() take the pointer of an option
// already added, so --drive and --autoplay come before the options tied to them, --picture before
// --picture-at and --soak, and --prefs before --data-dir.
void define(CLI::App& cli, Flags& f) {
    cli.set_version_flag("--version", CommandLine::version(), "Print the version and exit");
    cli.add_flag("--headless", f.options.headless, "Draw nothing; open no window or audio device");
    auto* drive = cli.add_flag("--drive", f.options.drive, "Play under the automation driver's line protocol on stdin/stdout");
    f.autoplayOption = cli.add_option("--autoplay", f.autoplay, "Let the autopilot play level SET:LEVEL, or all levels, and report")
                           ->type_name("SET:LEVEL|all")
                           ->check(CLI::Validator([](std::string& t) { return checkLevelName(t, true); }, ""))
                           ->excludes(drive);
    // A replay plays a single level, so its check passes false and refuses "all".
    f.replayOption = cli.add_option("--replay", f.replay, "Play back the best run kept of level SET:LEVEL and report its time")
                         ->type_name("SET:LEVEL")
                         ->check(CLI::Validator([](std::string& t) { return checkLevelName(t, false); }, ""))
                         ->excludes(drive)
                         ->excludes(f.autoplayOption);
    f.pictureOption = cli.add_option("--picture", f.picture, "With --autoplay in the window: save the frame at --picture-at as PNG")
                          ->type_name("FILE")
                          ->check(CLI::Validator(checkPath, ""))
                          ->needs(f.autoplayOption);
    cli.add_option("--picture-at", f.options.pictureAt, "Level seconds into the run for --picture (default 20)")
        ->type_name("S")
        ->check(CLI::Validator(checkLatency, ""))
        ->needs(f.pictureOption);
    cli.add_flag("--ghost", f.options.ghost, "Switch the ghost car of each level's best run on (kept in the preferences)");
    f.vehicleOption = cli.add_option("--vehicle", f.vehicle, "With --autoplay: drive only this vehicle (0 is the first)")
                          ->type_name("N")
                          ->check(CLI::NonNegativeNumber)
                          ->needs(f.autoplayOption);
    f.soakOption = cli.add_option("--soak", f.soakMinutes,
                                  "With --autoplay: play its levels in a loop in one game for MINUTES of game time and "
                                  "report the memory held after the first run and after the last")
                       ->type_name("MINUTES")
                       ->check(CLI::Validator(checkMinutes, ""))
                       ->needs(f.autoplayOption)
                       ->excludes(f.pictureOption);
    cli.add_flag("--fullscreen", f.options.fullscreen, "Open the window full screen");
    cli.add_option("--size", f.size, "Size of the window in pixels (default 1280x720)")
        ->type_name("WxH")
        ->check(CLI::Validator(checkWindowSize, ""));
    cli.add_flag("--keep-log", f.options.keepLog, "Keep the plain (info) lines after the game switches its log off");
    cli.add_flag("--proving-ground", f.options.provingGround, "Start on the proving ground, to drive the vehicles");
    f.prefs = cli.add_option("--prefs", f.prefsFile, "Preferences database file to use")
                  ->type_name("FILE")
                  ->check(CLI::Validator(checkPath, ""));
    // This and --prefs both decide where the preferences database is, so giving both is an error.
    f.data = cli.add_option("--data-dir", f.dataDir, "Folder for prefs.sqlite3 instead of the XDG data folder")
                 ->type_name("DIR")
                 ->check(CLI::Validator(checkPath, ""))
                 ->excludes(f.prefs);
    f.prefsMaxPagesOption =
        cli.add_option("--prefs-max-pages", f.prefsMaxPages,
                       "Let the preferences file grow to N pages of 4 KiB at most, as a nearly full disk would")
            ->type_name("N")
            ->check(CLI::PositiveNumber);
    f.content = cli.add_option("--content", f.contentDir, "Content folder to play with instead of the one beside the program")
                    ->type_name("DIR")
                    ->check(CLI::Validator(checkContent, ""));
    cli.add_option("--seed", f.seed, "Seed of the random generator (default 1)")
        ->type_name("N")
        ->check(CLI::Validator(checkSeed, ""));
    cli.add_option("--ad-fill", f.adFill, "Whether simulated ad loads fill: all (default) or none")
        ->type_name("all|none")
        ->check(CLI::IsMember({"all", "none"}));
    cli.add_option("--ad-latency", f.options.adLatency, "Seconds from an ad load request to its answer (default 1)")
        ->type_name("S")
        ->check(CLI::Validator(checkLatency, ""));
}

// Goes by count() and not by the value, because a default can also be a valid value: --vehicle 0
// asks for the first vehicle, while without the flag options.vehicle is left as it was.
LaunchOptions finish(Flags& f) {
    LaunchOptions options = f.options;
    if (f.prefs->count() > 0) options.prefsFile = f.prefsFile;
    if (f.data->count() > 0) options.dataDir = f.dataDir;
    if (f.prefsMaxPagesOption->count() > 0) options.prefsMaxPages = f.prefsMaxPages;
    if (f.content->count() > 0) options.contentDir = f.contentDir;
    if (f.autoplayOption->count() > 0) options.autoplay = f.autoplay;
    if (f.replayOption->count() > 0) options.replay = f.replay;
    if (f.vehicleOption->count() > 0) options.vehicle = f.vehicle;
    if (f.pictureOption->count() > 0) options.picture = f.picture;
    if (f.soakOption->count() > 0) options.soakMinutes = f.soakMinutes;
    // Needs no count(): without the flag this is the default of 1.
    options.seed = f.seed;
    // Without --size the text is empty, windowSize() finds no x in it, and the width and height
    // keep the defaults of LaunchOptions.
    if (const auto size = windowSize(f.size)) std::tie(options.windowWidth, options.windowHeight) = *size;
    // IsMember has let through only "all" and "none", so anything but "none" is "all".
    options.adFill = f.adFill == "none" ? LaunchOptions::AdFill::None : LaunchOptions::AdFill::All;
    return options;
}

}  // namespace

// The two literals are joined at compile time, so MUDTRACK_VERSION must be a string literal.
std::string CommandLine::version() { return "mudtrack " MUDTRACK_VERSION; }

CommandLine::Outcome CommandLine::parse(const std::vector<std::string>& args) {
    CLI::App cli("Mudtrack, an off-road driving game", "mudtrack");
    Flags flags;
    define(cli, flags);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        // Help and version requests arrive as exceptions, and both derive from ParseError. Their
        // handlers must stay ahead of that one, or --help would end as a usage error with status
        // 2.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help(), {}};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, 0, version() + "\n", {}};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, kUsageError, {}, "mudtrack: " + oneLine(e.what()) + " (see mudtrack --help)"};
    }
    return {finish(flags), 0, {}, {}};
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv) {
    // Skips the program name; min() keeps an empty argv (argc 0) from starting the range past its
    // end.
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

}  // namespace app
