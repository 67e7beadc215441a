/*
 * Mirrors an in-memory scheduler into a SQLite table. The constructor checks the table's layout
 * once, and the result, saving_, decides for the object's whole life whether the file is read or
 * written. Scheduling and cancelling change memory first and the table second, so a failed write
 * is logged and the session goes on with what memory holds. Columns are matched by position, so
 * the layout texts, the insert, the select, readRow and save have to change together.
 */
#include "platform/notifications/sqlite_notification_scheduler.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {

// The colour is text ("0 0.6 1 1"): the statement layer binds integers and text only, and text keeps
// the floats exact.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS reminders(id INTEGER PRIMARY KEY, delay_seconds INTEGER NOT NULL, "
    "due TEXT NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, color TEXT NOT NULL, "
    "small_icon INTEGER NOT NULL, large_icon TEXT NOT NULL) STRICT";

// What SQLite keeps in sqlite_schema for the statement above.
constexpr std::string_view kStoredLayout =
    "CREATE TABLE reminders(id INTEGER PRIMARY KEY, delay_seconds INTEGER NOT NULL, "
    "due TEXT NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, color TEXT NOT NULL, "
    "small_icon INTEGER NOT NULL, large_icon TEXT NOT NULL) STRICT";

// The id is left out, so SQLite assigns it as the row's integer key.
constexpr std::string_view kInsert =
    "INSERT INTO reminders(delay_seconds, due, title, message, color, small_icon, large_icon) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// For a float, fmt's "{}" writes the shortest digits that read back as the same value, so 0.6f is
// stored as "0.6" and parseColor gets 0.6f again.
std::string colorText(Color c) { return fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a); }

// Accepts four numbers with exactly one space between them and nothing around them. "0 0.6 1"
// fails for want of a fourth number, and a doubled space fails because from_chars does not skip
// blanks. The std::invalid_argument thrown here makes readRow pass over the row.
Color parseColor(const std::string& text) {
    float parts[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        // The end is tested before the character is read; the increment then steps over the space.
        if (i > 0 && (at == end || *at++ != ' ')) throw std::invalid_argument("colour \"" + text + "\" is not four numbers");
        auto [next, ec] = std::from_chars(at, end, parts[i]);
        // The error code comes first because a failed from_chars leaves parts[i] unset.
        if (ec != std::errc() || parts[i] < 0 || parts[i] > 1)
            throw std::invalid_argument("colour \"" + text + "\" is not four numbers in 0..1");
        at = next;
    }
    if (at != end) throw std::invalid_argument("colour \"" + text + "\" is not four numbers");
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

SqliteNotificationScheduler::SqliteNotificationScheduler(SqliteDatabase& database, const LocalClock& clock, Log& log)
    : db_(database), log_(log), cache_(clock) {
    // The layout check has to come first, since loadRows names columns that a table of another
    // layout may lack. When it fails, the cache starts empty.
    saving_ = openTable();
    if (saving_) loadRows();
}

PendingNotification SqliteNotificationScheduler::scheduleWithAppIcon(const NotificationRequest& request) {
    // The cache makes the notification and that same value is saved, so the row and the memory
    // agree. A save that throws a standard exception is only logged, and the caller still gets its
    // notification.
    PendingNotification notification = cache_.scheduleWithAppIcon(request);
    if (saving_) save(notification);
    return notification;
}

void SqliteNotificationScheduler::cancelAll() {
    cache_.cancelAll();
    // Without saving_ the table may have another layout, so its rows are not deleted.
    if (!saving_) return;
    try {
        // This also removes the rows readRow could not read, which never reached the cache.
        db_.exec("DELETE FROM reminders");
    } catch (const std::exception& e) {
        log_.error(fmt::format("could not cancel the reminders saved in {} ({}); the next launch cancels them", where(),
                               e.what()));
    }
}

bool SqliteNotificationScheduler::openTable() {
    try {
        db_.exec(std::string(kCreateTable));
        // IF NOT EXISTS accepts any existing table of that name, so success above proves nothing
        // about its columns. The stored SQL is compared as text, and even a difference in spacing
        // counts as another layout.
        SqliteStatement layout = db_.prepare("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'reminders'");
        if (layout.step() && layout.columnText(0) == kStoredLayout) return true;
        log_.warning(fmt::format("the reminders table in {} has an unexpected layout; it is left as it is, and "
                                 "reminders scheduled now last this session only",
                                 where()));
    } catch (const std::exception& e) {
        log_.warning(fmt::format("cannot use the reminders table in {} ({}); reminders scheduled now last this "
                                 "session only",
                                 where(), e.what()));
    }
    return false;
}

void SqliteNotificationScheduler::loadRows() {
    SqliteStatement rows = db_.prepare(
        "SELECT id, delay_seconds, due, title, message, color, small_icon, large_icon FROM reminders ORDER BY id");
    // Rows go straight to the cache and not through save(), which would insert them a second time.
    while (rows.step())
        if (auto notification = readRow(rows)) cache_.keep(std::move(*notification));
}

std::optional<PendingNotification> SqliteNotificationScheduler::readRow(SqliteStatement& rows) {
    try {
        // The column numbers follow the select in loadRows, where 0 is the id, used only in the
        // warning.
        return PendingNotification{rows.columnInt(1),
                                   LocalDateTime::parse(rows.columnText(2)),
                                   rows.columnText(3),
                                   rows.columnText(4),
                                   parseColor(rows.columnText(5)),
                                   static_cast<int>(rows.columnInt(6)),
                                   rows.columnText(7)};
    } catch (const std::invalid_argument& e) {
        // Only std::invalid_argument costs a single row; any other exception leaves loadRows and
        // the constructor.
        log_.warning(fmt::format("reminder {} in {} cannot be read ({}); it is left in the file and not shown",
                                 rows.columnInt(0), where(), e.what()));
        return std::nullopt;
    }
}

void SqliteNotificationScheduler::save(const PendingNotification& n) {
    try {
        // The bind numbers are the ?1 to ?7 of kInsert, in its column order.
        db_.prepare(kInsert)
            .bind(1, n.delaySeconds)
            .bind(2, n.due.format())
            .bind(3, n.title)
            .bind(4, n.message)
            .bind(5, colorText(n.color))
            .bind(6, std::int64_t{n.smallIcon})
            .bind(7, n.largeIcon)
            .run();
    } catch (const std::exception& e) {
        log_.error(fmt::format("could not save reminder \"{}\" to {} ({}); it is pending for this session only",
                               n.title, where(), e.what()));
    }
}

std::string SqliteNotificationScheduler::where() const { return db_.file().string(); }

}  // namespace engine
