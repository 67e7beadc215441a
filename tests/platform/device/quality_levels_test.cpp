// Graphics quality levels: a bad index changes nothing, a change reaches every listener once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "platform/device/quality_levels.h"
#include "support/recording_log.h"

using engine::QualityLevels;

namespace {

// Drives the quality setting through setLevel and watches three results: the return value, the
// warnings in the captured log and the levels a listener was told. The listener is registered as
// the fixture is built, so it is present before each test body changes anything.
class QualityLevelsTest : public testing::Test {
protected:
    RecordingLog log;
    QualityLevels levels{log.log};
    std::vector<int> heard;
    int listener = levels.addListener([this](int level) { heard.push_back(level); });
};

TEST_F(QualityLevelsTest, StartsAtTheHighestOfLowMediumHigh) {
    EXPECT_EQ(levels.names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(levels.level(), 2);
    EXPECT_EQ(levels.levelName(), "High");
}

TEST_F(QualityLevelsTest, ABadIndexIsRefusedWithAWarningAndKeepsTheLevel) {
    // The nearest indexes outside 0 to 2, and the extremes of int.
    for (int bad : {-1, 3, INT_MIN, INT_MAX}) {
        log.lines.clear();
        EXPECT_FALSE(levels.setLevel(bad));
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_THAT(log.warnings()[0], testing::HasSubstr("quality level " + std::to_string(bad)));
    }
    EXPECT_EQ(levels.level(), 2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(QualityLevelsTest, ListenersHearEachChangeOnce) {
    EXPECT_TRUE(levels.setLevel(0));
    // Setting the current level again succeeds but tells nobody, so three calls leave only 0 and 1
    // in the list.
    EXPECT_TRUE(levels.setLevel(0));
    EXPECT_TRUE(levels.setLevel(1));
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    EXPECT_EQ(levels.levelName(), "Medium");

    levels.removeListener(listener);
    levels.setLevel(2);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST_F(QualityLevelsTest, AListenerMayRemoveItselfWhileBeingTold) {
    int calls = 0;
    int self = 0;
    // The id is captured by reference because it is known only once addListener has returned,
    // while the callback needs it later.
    self = levels.addListener([&](int) {
        ++calls;
        levels.removeListener(self);
    });
    // This change reaches both listeners and the new one drops out during it; the next reaches
    // only the fixture's, which must not be skipped.
    levels.setLevel(0);
    levels.setLevel(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST(QualityLevels, NeedsAtLeastOneLevel) {
    engine::Log log;
    EXPECT_THROW(QualityLevels(log, {}), std::invalid_argument);
}

}  // namespace
