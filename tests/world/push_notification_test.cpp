// Reminders: cancelled at launch, two more for every pause and every resume.
#include <gmock/gmock.h>

#include "platform/device/device_identity.h"
#include "platform/device/memory_notification_scheduler.h"
#include "platform/engine/engine.h"
#include "reminders/push_notification.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks which reminders are pending after launch, pause and resume. The fixture provides an
// in-memory scheduler that runs on a hand-set clock, and the Boot scene creates the component
// under test. Booting, stepping a frame and switching the paused state then drive it, and the
// tests read the scheduler's list.
class PushNotificationTest : public ::testing::Test {
protected:
    PushNotificationTest() {
        // With the clock set by hand, due times can be compared exactly.
        clock.setManual("2026-01-01T12:00:00");
        engine.services().provide<engine::NotificationScheduler>(scheduler);
        engine.services().provide(identity);
        engine.scenes().add("Boot", [](engine::Scene& s) { s.createEntity("PushNotification").addComponent<game::PushNotification>(); });
        engine.scenes().add("Menu", [](engine::Scene&) {});
    }

    std::vector<std::string> pending() const {
        std::vector<std::string> out;
        for (const auto& n : scheduler.pending()) out.push_back(n.due.format() + " " + n.message);
        return out;
    }

    engine::LocalClock clock;
    // The scheduler is built on the clock, so the clock is declared first; the engine comes last
    // and is destroyed before the services given to it.
    engine::MemoryNotificationScheduler scheduler{clock};
    engine::DeviceIdentity identity{"Mudtrack", "com.mudtrack.offroad"};
    engine::Engine engine;
};

TEST_F(PushNotificationTest, TheFirstFrameCancelsWhatAnEarlierRunLeftPending) {
    scheduler.scheduleWithAppIcon({3600, "Mudtrack", "left over", {}, 5});
    engine.scenes().boot("Boot");
    // Booting alone cancels nothing; the old reminder goes in the first step.
    EXPECT_EQ(scheduler.pending().size(), 1u);
    engine.step(1.0 / 60);
    EXPECT_THAT(scheduler.pending(), IsEmpty());
}

TEST_F(PushNotificationTest, EveryPauseAndEveryResumeSchedulesTheTwoRemindersFromThatMoment) {
    engine.scenes().boot("Boot");
    engine.step(1.0 / 60);
    // The component was created in Boot and Menu creates nothing, so the reminders below show that
    // it outlives its scene.
    engine.loadScene("Menu");
    engine.step(1.0 / 60);
    engine.setAppPaused(true);
    auto first = scheduler.pending();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], (engine::PendingNotification{86400, engine::LocalDateTime::parse("2026-01-02T12:00:00"), "Mudtrack",
                                                     "New Vehicles Have Been Added! Go Check Out!", {0, 0.6f, 1, 1}, 5,
                                                     "app_icon"}));
    // 172800 seconds are two days, against one day (86400) for the first reminder.
    EXPECT_EQ(first[1].delaySeconds, 172800);

    clock.advanceHours(3);
    engine.setAppPaused(false);
    // The resume adds two reminders counted from 15:00 and keeps the earlier pair. The list stands
    // in the order of scheduling, not by due time: 3 January 12:00 comes before 2 January 15:00.
    EXPECT_THAT(pending(), ElementsAre("2026-01-02T12:00:00 New Vehicles Have Been Added! Go Check Out!",
                                       "2026-01-03T12:00:00 Did You check out the New Levels!",
                                       "2026-01-02T15:00:00 New Vehicles Have Been Added! Go Check Out!",
                                       "2026-01-03T15:00:00 Did You check out the New Levels!"));
}

}  // namespace
