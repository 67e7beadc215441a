/*
 * Keeps scheduled notifications in a list and works out which are pending by comparing due times
 * with the clock at each query. Delivered entries stay in the list until cancelAll, so moving a
 * manual clock back can make them pending again.
 */
#include "platform/device/memory_notification_scheduler.h"

#include <stdexcept>
#include <string>

namespace engine {

PendingNotification MemoryNotificationScheduler::scheduleWithAppIcon(const NotificationRequest& request) {
    // Checked before anything is stored, so a refused request leaves the list as it was.
    if (request.delaySeconds < 0 || request.delaySeconds > kMaxDelaySeconds)
        throw std::invalid_argument("cannot schedule notification \"" + request.title + "\": its delay must be 0 to " +
                                    std::to_string(kMaxDelaySeconds) + " seconds, got " +
                                    std::to_string(request.delaySeconds));
    PendingNotification notification{request.delaySeconds,   clock_.now().plusSeconds(request.delaySeconds),
                                     request.title,          request.message,
                                     request.smallIconColor, request.smallIcon,
                                     std::string(kAppIcon)};
    scheduled_.push_back(notification);
    return notification;
}

std::vector<PendingNotification> MemoryNotificationScheduler::pending() const {
    // Read once, so all entries are compared with the same moment; one due exactly now counts as
    // delivered.
    const LocalDateTime now = clock_.now();
    std::vector<PendingNotification> out;
    for (const PendingNotification& notification : scheduled_)
        if (notification.due > now) out.push_back(notification);
    return out;
}

}  // namespace engine
