// Local notifications in memory: due dates from the device clock, delivery, cancelling, bad delays.
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/device/memory_notification_scheduler.h"

using engine::LocalDateTime;
using engine::NotificationRequest;
using engine::NotificationScheduler;

namespace {

// Schedules reminders against a manual clock and reads them back through pending(). The scheduler
// shares the fixture's clock, so moving that clock is what makes a reminder fall due; no test
// waits in real time. Every test starts at noon on 31 December 2026, which puts a one-day delay
// into the next year.
class MemoryNotificationSchedulerTest : public ::testing::Test {
protected:
    MemoryNotificationSchedulerTest() { clock.setManual("2026-12-31T12:00:00"); }

    static NotificationRequest reminder(std::int64_t delay, std::string message = "Come back") {
        return {delay, "Mudtrack", std::move(message), {0, 0.6f, 1, 1}, 5};
    }

    // Must stay above the scheduler, which is initialised with it; members are initialised in the
    // order they are declared.
    engine::LocalClock clock;
    engine::MemoryNotificationScheduler scheduler{clock};
};

TEST_F(MemoryNotificationSchedulerTest, DueDatesCountFromTheClockAtSchedulingAndCrossTheYear) {
    scheduler.scheduleWithAppIcon(reminder(86400, "first"));
    clock.advanceHours(1);
    scheduler.scheduleWithAppIcon(reminder(172800, "second"));
    auto pending = scheduler.pending();
    ASSERT_EQ(pending.size(), 2u);
    // The first is due 86400 s after noon on 31 December. The second was scheduled an hour later,
    // at 13:00, so its two days end at 13:00 on 2 January: the due time is counted from the moment
    // of scheduling.
    EXPECT_EQ(pending[0].due.format(), "2027-01-01T12:00:00");
    EXPECT_EQ(pending[1].due.format(), "2027-01-02T13:00:00");
    EXPECT_EQ(pending[1].message, "second");
    EXPECT_EQ(pending[1].delaySeconds, 172800);
    EXPECT_EQ(pending[1].color, (engine::Color{0, 0.6f, 1, 1}));
    EXPECT_EQ(pending[1].smallIcon, 5);
    EXPECT_EQ(pending[1].largeIcon, NotificationScheduler::kAppIcon);
}

TEST_F(MemoryNotificationSchedulerTest, DeliveredOnesAreNoLongerPendingAndCancelAllDropsTheRest) {
    scheduler.scheduleWithAppIcon(reminder(60, "soon"));
    scheduler.scheduleWithAppIcon(reminder(3600, "later"));
    clock.advanceSeconds(60);
    auto pending = scheduler.pending();
    ASSERT_EQ(pending.size(), 1u) << "due at this very second counts as delivered";
    EXPECT_EQ(pending[0].message, "later");
    scheduler.cancelAll();
    EXPECT_TRUE(scheduler.pending().empty());
}

TEST_F(MemoryNotificationSchedulerTest, ADelayOutsideZeroToAHundredYearsIsRefusedAndNothingIsScheduled) {
    // One step beyond either end of the allowed range; the longest allowed delay itself is
    // accepted further down.
    for (std::int64_t delay : {std::int64_t{-1}, NotificationScheduler::kMaxDelaySeconds + 1}) {
        try {
            scheduler.scheduleWithAppIcon(reminder(delay));
            ADD_FAILURE() << "accepted a delay of " << delay;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("cannot schedule notification \"Mudtrack\": its delay must be 0 to"));
        }
    }
    // Both refusals must leave nothing behind, or the count of one below would be wrong.
    EXPECT_TRUE(scheduler.pending().empty());
    scheduler.scheduleWithAppIcon(reminder(NotificationScheduler::kMaxDelaySeconds));
    EXPECT_EQ(scheduler.pending().size(), 1u);
}

}  // namespace
