#pragma once
// How the player (or a test script) asked the game to run, as read from the command line.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

struct LaunchOptions {
    enum class AdFill { All, None };

    bool headless = false;    // draw nothing, open no window or audio device
    bool drive = false;       // play under the automation driver's line protocol
    bool fullscreen = false;
    bool keepLog = false;     // the log keeps recording after the game switches it off
    bool provingGround = false;  // start on the proving ground instead of the splash
    std::optional<std::filesystem::path> prefsFile;
    std::optional<std::filesystem::path> dataDir;  // where prefs.sqlite3 goes instead of the XDG data dir
    std::optional<std::filesystem::path> contentDir;  // the content folder; without it, the one beside the program
    std::uint32_t seed = 1;
    AdFill adFill = AdFill::All;
    double adLatency = 1;  // seconds from an ad load request to its answer
};

}  // namespace app
