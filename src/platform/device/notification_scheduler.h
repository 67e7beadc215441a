#pragma once
// The device's local notifications: what the game schedules to be shown later, while it is closed
// too, and cancels. The game keeps no identifiers: it cancels everything at once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/device/notification_request.h"
#include "platform/device/pending_notification.h"

namespace engine {

class NotificationScheduler {
public:
    // The large icon of a notification sent with the app's own icon.
    static constexpr std::string_view kAppIcon = "app_icon";
    // About a hundred years: a later due date is a mistake, not a reminder.
    static constexpr std::int64_t kMaxDelaySeconds = 100LL * 366 * 24 * 3600;

    virtual ~NotificationScheduler() = default;

    // Schedules `request` to show its delay from now, with the app's icon as large icon, and returns it as
    // it is pending. Throws std::invalid_argument for a delay below 0 or above kMaxDelaySeconds.
    virtual PendingNotification scheduleWithAppIcon(const NotificationRequest& request) = 0;
    // Cancels every notification of this app that has not been delivered yet.
    virtual void cancelAll() = 0;
    // Those not delivered yet (due later than now), in the order they were scheduled.
    virtual std::vector<PendingNotification> pending() const = 0;

protected:
    NotificationScheduler() = default;
    NotificationScheduler(const NotificationScheduler&) = default;
    NotificationScheduler& operator=(const NotificationScheduler&) = default;
};

}  // namespace engine
