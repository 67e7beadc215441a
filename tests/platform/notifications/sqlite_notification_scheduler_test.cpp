// Reminders in the preferences file: what survives a restart, and what happens to a table or row the game
// cannot read.
#include <gmock/gmock.h>

#include <memory>

#include "platform/notifications/sqlite_notification_scheduler.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/recording_log.h"
#include "support/temp_dir.h"

using engine::NotificationRequest;
using engine::SqliteNotificationScheduler;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// One launch of the game: the preferences store opens the file, the scheduler shares its connection.
struct Launch {
    // The members are built in the order they are declared, so the store has opened the file
    // before the scheduler takes its database. They are destroyed in reverse, so the scheduler is
    // gone before the store it depends on.
    Launch(const std::filesystem::path& file, engine::LocalClock& clock, engine::Log& log)
        : prefs(file, log), scheduler(prefs.database(), clock, log) {}
    engine::SqlitePrefsStore prefs;
    SqliteNotificationScheduler scheduler;
};

class SqliteNotificationSchedulerTest : public ::testing::Test {
protected:
    // A fixed clock makes each due time predictable: a delay of 60 seconds is due at 12:01:00.
    SqliteNotificationSchedulerTest() { clock.setManual("2026-01-01T12:00:00"); }

    // Each launch is held by a pointer so that a test can end it with reset() and open the same
    // file again, as a restart would.
    std::unique_ptr<Launch> launch() { return std::make_unique<Launch>(file, clock, log.log); }

    static NotificationRequest reminder(std::int64_t delay, std::string message) {
        // The 0.6 has no exact binary form, so comparing whole reminders after a restart also
        // shows that the colour is stored without loss.
        return {delay, "Mudtrack", std::move(message), {0, 0.6f, 1, 1}, 5};
    }

    // The statement runs on a connection of its own, closed at the end of the line, so it acts on
    // the file behind the scheduler's back.
    void sql(const std::string& statement) { engine::SqliteDatabase(file).exec(statement); }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite3";
    engine::LocalClock clock;
    RecordingLog log;
};

TEST_F(SqliteNotificationSchedulerTest, PendingRemindersSurviveARestartUntilCancelled) {
    auto first = launch();
    first->prefs.setInt("AppOpen", 1);
    auto a = first->scheduler.scheduleWithAppIcon(reminder(86400, "New Vehicles Have Been Added! Go Check Out!"));
    auto b = first->scheduler.scheduleWithAppIcon(reminder(172800, "Did You check out the New Levels!"));
    first.reset();

    auto second = launch();
    EXPECT_THAT(second->scheduler.pending(), ElementsAre(a, b)) << "exactly as scheduled, colour floats included";
    EXPECT_EQ(second->prefs.getInt("AppOpen"), 1) << "the preferences still open as undamaged";
    second->scheduler.cancelAll();
    EXPECT_THAT(second->scheduler.pending(), IsEmpty());
    second.reset();

    // A third launch reads the file afresh, which shows that cancelAll() removed the rows there
    // and not just from memory.
    EXPECT_THAT(launch()->scheduler.pending(), IsEmpty());
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(SqliteNotificationSchedulerTest, AnUnreadableRowIsLeftInTheFileWithAWarningAndTheOthersLoad) {
    launch()->scheduler.scheduleWithAppIcon(reminder(60, "kept"));
    // The first row has a day that does not exist, 30 February. The second has a good time but a
    // colour that is not numbers. They follow the kept reminder, hence the numbers 2 and 3 in the
    // warnings.
    sql("INSERT INTO reminders(delay_seconds, due, title, message, color, small_icon, large_icon) "
        "VALUES(60, '2026-02-30T10:00:00', 'Mudtrack', 'bad day', '0 0 0 1', 5, 'app_icon'), "
        "(60, '2026-01-01T12:01:00', 'Mudtrack', 'bad colour', 'blue', 5, 'app_icon')");
    auto again = launch();
    ASSERT_EQ(again->scheduler.pending().size(), 1u);
    EXPECT_EQ(again->scheduler.pending()[0].message, "kept");
    EXPECT_THAT(log.warnings(), ElementsAre(HasSubstr("reminder 2 in " + file.string() + " cannot be read (bad local date-time"),
                                            HasSubstr("reminder 3 in " + file.string() + " cannot be read (colour \"blue\"")));
    auto count = engine::SqliteDatabase(file).prepare("SELECT count(*) FROM reminders");
    count.step();
    // All three rows are still there: an unreadable one is skipped, not deleted.
    EXPECT_EQ(count.columnInt(0), 3);
}

TEST_F(SqliteNotificationSchedulerTest, AForeignRemindersTableIsLeftAloneAndRemindersLastTheSessionOnly) {
    // This launch ends at once; it is there to create the scheduler's own table, which the next
    // statement replaces with one of other columns.
    launch();
    sql("DROP TABLE reminders; CREATE TABLE reminders(note TEXT); INSERT INTO reminders VALUES('mine')");
    auto session = launch();
    EXPECT_THAT(log.warnings(), ElementsAre(HasSubstr("the reminders table in " + file.string() + " has an unexpected layout")));
    session->scheduler.scheduleWithAppIcon(reminder(60, "in memory"));
    EXPECT_EQ(session->scheduler.pending().size(), 1u);
    // With the foreign table in place this may only clear the reminders in memory; the row read
    // below must survive it.
    session->scheduler.cancelAll();
    session.reset();

    auto rows = engine::SqliteDatabase(file).prepare("SELECT note FROM reminders");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnText(0), "mine");
    EXPECT_THAT(log.errors(), IsEmpty());
}

}  // namespace
