/*
 * Turns the program's arguments into LaunchOptions, or into an outcome with the text to print and
 * the exit status. define() ties each option to a member of Flags, CLI11 fills those while it
 * parses, and finish() builds the options from them. The Flags value must outlive the parse,
 * because CLI11 writes through references to its members. Help, version and usage errors leave the
 * parser as exceptions, which parse() turns into outcomes.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/content_folder.h"

namespace app {

namespace {

// Parser messages can span lines; "a\nb\n" comes out as "a b", so an error stays on one line of
// output.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Validators return what is wrong with the text, or nothing.
std::string checkLatency(const std::string& text) {
    double seconds = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Text left over after the number fails here, so "1.5s" is refused. The isfinite test below is
    // needed as well, since from_chars reads "inf" and "nan" as numbers.
    bool whole = ec == std::errc() && end == text.data() + text.size();
    if (whole && std::isfinite(seconds) && seconds >= 0) return {};
    return "expected seconds (a number >= 0), got '" + text + "'";
}

std::string checkPath(const std::string& text) { return text.empty() ? "needs a path, got an empty one" : ""; }

std::string checkContent(const std::string& text) {
    // Empty text is answered first, so ContentFolder::problem only gets a path with something in
    // it.
    if (text.empty()) return checkPath(text);
    return ContentFolder::problem(text);
}

std::string checkSeed(const std::string& text) {
    std::uint32_t seed = 0;
    // For an unsigned type from_chars takes no minus sign and reports overflow, so "-1" and
    // "4294967296" are both refused, as is "12x" for its tail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size())
        return "expected a whole number from 0 to 4294967295, got '" + text + "'";
    return {};
}

// Holds the values that finish() must convert or test for presence. The Option pointers belong to
// the CLI::App, so they are valid only as long as it lives.
struct Flags {
    LaunchOptions options;
    std::string prefsFile, dataDir, contentDir, adFill = "all";
    std::uint32_t seed = 1;
    CLI::Option* prefs = nullptr;
    CLI::Option* data = nullptr;
    CLI::Option* content = nullptr;
};

void define(CLI::App& cli, Flags& f) {
    cli.set_version_flag("--version", CommandLine::version(), "Print the version and exit");
    cli.add_flag("--headless", f.options.headless, "Draw nothing; open no window or audio device");
    cli.add_flag("--drive", f.options.drive, "Play under the automation driver's line protocol on stdin/stdout");
    cli.add_flag("--fullscreen", f.options.fullscreen, "Open the window full screen");
    cli.add_flag("--keep-log", f.options.keepLog, "Keep logging after the game switches its log off");
    cli.add_flag("--proving-ground", f.options.provingGround, "Start on the proving ground, to drive the vehicles");
    f.prefs = cli.add_option("--prefs", f.prefsFile, "Preferences database file to use")
                  ->type_name("FILE")
                  ->check(CLI::Validator(checkPath, ""));
    // Giving this together with --prefs is a usage error. The exclusion needs f.prefs, so --prefs
    // has to be defined first.
    f.data = cli.add_option("--data-dir", f.dataDir, "Folder for prefs.sqlite3 instead of the XDG data folder")
                 ->type_name("DIR")
                 ->check(CLI::Validator(checkPath, ""))
                 ->excludes(f.prefs);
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

LaunchOptions finish(Flags& f) {
    LaunchOptions options = f.options;
    // The count tells an option that was given from one left out; without it, an absent option
    // would overwrite the default in LaunchOptions with an empty string.
    if (f.prefs->count() > 0) options.prefsFile = f.prefsFile;
    if (f.data->count() > 0) options.dataDir = f.dataDir;
    if (f.content->count() > 0) options.contentDir = f.contentDir;
    options.seed = f.seed;
    options.adFill = f.adFill == "none" ? LaunchOptions::AdFill::None : LaunchOptions::AdFill::All;
    return options;
}

}  // namespace

std::string CommandLine::version() { return "mudtrack " MUDTRACK_VERSION; }

CommandLine::Outcome CommandLine::parse(const std::vector<std::string>& args) {
    CLI::App cli("Mudtrack, an off-road driving game", "mudtrack");
    Flags flags;
    define(cli, flags);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    // The order of the handlers matters: CallForHelp and CallForVersion derive from ParseError, so
    // catching that first would report --help as a usage error.
    try {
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
    // Skips the program name: argc 3 passes on arguments 1 and 2. With argc 0 the min keeps the
    // start from passing the end, giving an empty list.
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

}  // namespace app
