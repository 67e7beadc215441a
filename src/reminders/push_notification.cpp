/*
 * Turns app pauses and resumes into local reminders through the engine's NotificationScheduler.
 * Start clears what is pending, and the pause callback then fills the schedule anew.
 */
#include "reminders/push_notification.h"

#include "platform/device/device_identity.h"
#include "platform/device/notification_scheduler.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {

constexpr engine::Color kSmallIconColor{0, 0.6f, 1, 1};
constexpr int kStarIcon = 5;

engine::NotificationScheduler& scheduler(engine::Engine& engine) {
    return engine.services().get<engine::NotificationScheduler>();
}

}  // namespace

void PushNotification::onStart() {
    // The entity has to outlive scene loads, or pauses in later scenes would schedule nothing.
    engine().dontDestroyOnLoad(entity());
    scheduler(engine()).cancelAll();
}

void PushNotification::onAppPause(bool) {
    // Going away and coming back both count: each schedules the pair again.
    const std::string& title = engine().services().get<engine::DeviceIdentity>().productName();
    // Delays are in seconds: 86400 is 24 * 60 * 60, and the second is twice that. Each call copies
    // the title, so the move inside leaves the product name intact.
    ScheduleNormalNotif(86400, title, "New Vehicles Have Been Added! Go Check Out!");
    ScheduleNormalNotif(172800, title, "Did You check out the New Levels!");
}

void PushNotification::describe(engine::Inspector& in) {
    in.op("ScheduleNormalNotif", &PushNotification::ScheduleNormalNotif);
}

void PushNotification::ScheduleNormalNotif(int secondsDelay, std::string title, std::string body) {
    scheduler(engine()).scheduleWithAppIcon({secondsDelay, std::move(title), std::move(body), kSmallIconColor, kStarIcon});
}

}  // namespace game
