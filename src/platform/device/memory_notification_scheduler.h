#pragma once
// Local notifications kept in memory only: for tests, the automation driver's fresh-install sessions, and
// as the in-session list of the SQLite-backed scheduler.
#include <vector>

#include "platform/device/local_clock.h"
#include "platform/device/notification_scheduler.h"

namespace engine {

class MemoryNotificationScheduler final : public NotificationScheduler {
public:
    // Due dates are the clock's local time at scheduling plus the delay; the clock also tells what is delivered.
    explicit MemoryNotificationScheduler(const LocalClock& clock) : clock_(clock) {}

    PendingNotification scheduleWithAppIcon(const NotificationRequest& request) override;
    void cancelAll() override { scheduled_.clear(); }
    std::vector<PendingNotification> pending() const override;

    // Keeps a notification scheduled earlier (read back from a database) as it is.
    void keep(PendingNotification notification) { scheduled_.push_back(std::move(notification)); }

private:
    const LocalClock& clock_;
    std::vector<PendingNotification> scheduled_;
};

}  // namespace engine
