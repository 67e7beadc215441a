// A soak plays level after level in one game, back through the main menu between them as a player goes.
// Later visits bring dialogs a fresh game never shows (the main menu's rate-us dialog on its third visit,
// the driving scene's on its fourth start), each slowing the game to a crawl until answered: every run of
// the soak must still be played to its end at full speed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autopilot/autopilot_soak.h"

namespace {

using ::testing::HasSubstr;

TEST(AutopilotSoak, PlaysLevelAfterLevelInOneGameAnsweringTheDialogsOfLaterVisits) {
    app::LaunchOptions options;
    options.headless = true;
    options.contentDir = MUDTRACK_CONTENT_DIR;
    options.autoplay = "0:0";  // a short level, with each of the five vehicles in turn
    options.soakMinutes = 2.5;
    std::ostringstream out;
    app::AutopilotSoak::run(options, out);

    int runs = 0, completed = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("level ", 0) != 0) continue;
        ++runs;
        completed += line.find(": completed in ") != std::string::npos ? 1 : 0;
        EXPECT_THAT(line, HasSubstr(": completed in "));
    }
    EXPECT_GE(runs, 5) << out.str();
    EXPECT_EQ(completed, runs);
    EXPECT_THAT(out.str(), HasSubstr("soak: "));
}

}  // namespace
