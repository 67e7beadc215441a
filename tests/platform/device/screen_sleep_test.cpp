// The never-sleep flag reaches the window layer whenever that layer hooks in.
#include <gtest/gtest.h>

#include "platform/device/screen_sleep.h"

namespace {

TEST(ScreenSleep, AHookInstalledLateStillGetsTheFlag) {
    engine::ScreenSleep sleep;
    sleep.setNeverSleep(true);
    std::vector<bool> applied;
    sleep.setHook([&](bool neverSleep) { applied.push_back(neverSleep); });
    sleep.setNeverSleep(false);
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sleep.neverSleep());
}

}  // namespace
