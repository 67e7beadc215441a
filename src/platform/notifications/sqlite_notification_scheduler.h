#pragma once
// Local notifications kept in the `reminders` table of the preferences file, so that those still pending
// when the game closes are there at the next launch (which usually cancels them). Every change is written
// through; reads come from memory.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/memory_notification_scheduler.h"
#include "platform/device/notification_scheduler.h"
#include "platform/engine/log.h"
#include "platform/prefs/sqlite_database.h"

namespace engine {

class SqliteNotificationScheduler final : public NotificationScheduler {
public:
    // Reads what is pending from `database`, creating the table when missing. A table of another layout
    // or an unreadable row is left in the file as it is, with one warning naming the file; a table it
    // cannot use makes the reminders of this session last this session only.
    SqliteNotificationScheduler(SqliteDatabase& database, const LocalClock& clock, Log& log);

    PendingNotification scheduleWithAppIcon(const NotificationRequest& request) override;
    void cancelAll() override;
    std::vector<PendingNotification> pending() const override { return cache_.pending(); }

private:
    bool openTable();
    void loadRows();
    std::optional<PendingNotification> readRow(SqliteStatement& rows);
    void save(const PendingNotification& notification);
    std::string where() const;

    SqliteDatabase& db_;
    Log& log_;
    MemoryNotificationScheduler cache_;
    bool saving_ = false;
};

}  // namespace engine
