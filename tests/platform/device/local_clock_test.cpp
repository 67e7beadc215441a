// The local date and time: ISO text in and out, calendar arithmetic, and the manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/local_clock.h"

using engine::LocalClock;
using engine::LocalDateTime;

namespace {

// Checks the date value on its own and then the clock built on it, mostly by comparing ISO text.
// The clock tests put a clock on a fixed start, move it by hours or seconds and read the result
// back through now(). Only the last test starts from the device's own time, so it checks the
// clock's state and not an exact date.
TEST(LocalDateTime, IsoTextRoundTrips) {
    for (const char* text : {"2026-12-22T10:00:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        EXPECT_EQ(LocalDateTime::parse(text).format(), text);
    }
    EXPECT_EQ(LocalDateTime::parse("2026-12-22T10:05:09"), (LocalDateTime{2026, 12, 22, 10, 5, 9}));
}

TEST(LocalDateTime, BadTextIsRefusedNamingTheText) {
    // The entries cover missing parts, wrong separators, trailing characters, a sign among the
    // digits and fields out of range. 2026-02-29 has a month and a day that exist in other years
    // and fails only because 2026 is not a leap year.
    const char* bad[] = {
        "", "2026-12-22", "2026-12-22 10:00:00", "2026-12-22T10:00:00Z", "2026-12-22T10:00", "2026/12/22T10:00:00",
        "20261-2-22T10:00:00", "abcd-12-22T10:00:00", "2026-+1-22T10:00:00", "2026-13-01T00:00:00",
        "2026-00-10T00:00:00", "2026-02-29T00:00:00", "2026-04-31T10:00:00", "2026-12-00T10:00:00",
        "2026-12-22T24:00:00", "2026-12-22T10:60:00", "2026-12-22T10:00:60",
    };
    for (const char* text : bad) {
        try {
            LocalDateTime::parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            // The quotes are part of the match because a bare empty string would be found in every
            // message.
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string("\"") + text + "\""));
        }
    }
}

TEST(LocalClock, AdvancingCrossesMidnightMonthAndYearEnds) {
    struct Case {
        const char* start;
        int hours;
        const char* expected;
    };
    // The 24 * 30 case skips a whole month: from 31 January 2026, 28 days lead to 28 February and
    // two more to 2 March.
    const Case cases[] = {
        {"2026-12-22T10:00:00", 14, "2026-12-23T00:00:00"},
        {"2026-12-22T23:30:15", 1, "2026-12-23T00:30:15"},
        {"2026-12-31T23:00:00", 1, "2027-01-01T00:00:00"},
        {"2026-04-30T20:00:00", 24, "2026-05-01T20:00:00"},
        {"2024-02-28T23:30:00", 1, "2024-02-29T00:30:00"},
        {"2026-02-28T23:30:00", 1, "2026-03-01T00:30:00"},
        {"2026-01-31T12:00:00", 24 * 30, "2026-03-02T12:00:00"},
        {"2026-03-01T00:00:00", -1, "2026-02-28T23:00:00"},
        {"2027-01-01T00:00:00", -24, "2026-12-31T00:00:00"},
    };
    for (const Case& c : cases) {
        LocalClock clock;
        clock.setManual(c.start);
        clock.advanceHours(c.hours);
        EXPECT_EQ(clock.now().format(), c.expected) << c.start << " + " << c.hours << " h";
    }
}

TEST(LocalClock, AManualClockMovesOnlyWhenTold) {
    LocalClock clock;
    clock.setManual(LocalDateTime{2026, 12, 22, 10, 0, 0});
    EXPECT_TRUE(clock.isManual());
    EXPECT_EQ(clock.now(), clock.now());
    clock.advanceSeconds(59);
    EXPECT_EQ(clock.now().format(), "2026-12-22T10:00:59");
    // 30 February is refused with a throw, and the reading taken before it must survive.
    EXPECT_THROW(clock.setManual(LocalDateTime{2026, 2, 30, 0, 0, 0}), std::invalid_argument);
    EXPECT_EQ(clock.now().format(), "2026-12-22T10:00:59");
}

TEST(LocalClock, AdvancingTheDeviceClockFreezesItFirst) {
    LocalClock clock;
    EXPECT_FALSE(clock.isManual());
    EXPECT_TRUE(clock.now().valid());
    clock.advanceHours(24);
    EXPECT_TRUE(clock.isManual());
    EXPECT_EQ(clock.now(), clock.now());
    clock.useDeviceTime();
    EXPECT_FALSE(clock.isManual());
}

}  // namespace
