#pragma once
// How the player (or a test script) asked the game to run, as read from the command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct LaunchOptions {
    enum class AdFill { All, None };

    bool headless = false;    // draw nothing, open no window or audio device
    bool drive = false;       // play under the automation driver's line protocol
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;  // pixels, when not full screen
    bool keepLog = false;     // the log keeps recording after the game switches it off
    bool provingGround = false;  // start on the proving ground instead of the splash
    std::optional<std::filesystem::path> prefsFile;
    std::optional<std::filesystem::path> dataDir;  // where prefs.sqlite3 goes instead of the XDG data dir
    // The preferences file may grow to this many pages and no more, as on a disk with that little room
    // left: for trying out how the game answers a full disk.
    std::optional<int> prefsMaxPages;
    std::optional<std::filesystem::path> contentDir;  // the content folder; without it, the one beside the program
    std::optional<std::string> autoplay;  // "all" or "SET:LEVEL": the autopilot plays those levels
    std::optional<std::string> replay;    // "SET:LEVEL": the best run kept of that level is played back
    std::optional<int> vehicle;           // the autopilot drives only this one
    std::optional<double> soakMinutes;    // the autopilot plays its levels in a loop in one game this long
    bool ghost = false;                   // switch the ghost car on before playing
    std::optional<std::filesystem::path> picture;  // the autopilot's window, this many level seconds in
    double pictureAt = 20;
    std::uint32_t seed = 1;
    AdFill adFill = AdFill::All;
    double adLatency = 1;  // seconds from an ad load request to its answer

    // Played by a program rather than a person: a fresh install unless a preferences file is named, time
    // moved by frames only, and a window (if any) that takes no input.
    bool scripted() const { return drive || autoplay || replay; }
};

}  // namespace app
