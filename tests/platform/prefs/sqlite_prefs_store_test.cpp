// The SQLite store's own promises: where the file lives, that a write is on disk when the setter returns,
// that a damaged file is set aside rather than lost, and that a failed write is reported and retried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "platform/prefs/sqlite_database.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/recording_log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using engine::SqliteDatabase;
using engine::SqlitePrefsStore;
using engine::SqliteStatement;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Binary mode gives the bytes exactly as stored. A file that cannot be opened yields an empty
// string, not an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Any earlier content is replaced. The temporary stream closes at the end of the statement, so the
// bytes are in the file before a store opens it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string randomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

class SqlitePrefsStoreTest : public testing::Test {
protected:
    // The path is read at the time of the call, so a test may point file elsewhere first. The
    // result must be closed before the next open() on the same path, or that one is refused.
    std::unique_ptr<SqlitePrefsStore> open() { return std::make_unique<SqlitePrefsStore>(file, log.log); }

    // Files the store moved aside, companions excluded.
    std::vector<fs::path> movedAside(const fs::path& folder) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            // Eight digits, six digits and an optional number, as in "-2". The whole name has to
            // match, so a companion ending in "-wal" or "-journal" is left out.
            if (std::regex_match(name, std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)"))) {
                found.push_back(entry.path());
            }
        }
        // A directory iterator promises no order, so the names are sorted to make the result
        // repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Has to be declared before file, whose initial value is built from it.
    TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
    RecordingLog log;
};

TEST(SqlitePrefsStorePath, FollowsXdgDataHomeThenHome) {
    struct Case {
        // A null pointer here stands for a variable that is not set, which is a case apart from
        // the empty string.
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. Unset, empty and relative values all fall back to
    // .local/share below HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/mudtrack/prefs.sqlite3"},
        {nullptr, "/home/player", "/home/player/.local/share/mudtrack/prefs.sqlite3"},
        {"", "/home/player", "/home/player/.local/share/mudtrack/prefs.sqlite3"},
        {"relative/dir", "/home/player", "/home/player/.local/share/mudtrack/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SqlitePrefsStore::defaultPath(), fs::path(c.expected)) << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
    // A folder given outright gets the file directly, with no mudtrack folder in between.
    EXPECT_EQ(SqlitePrefsStore::pathInDataDir("/tmp/run1"), fs::path("/tmp/run1/prefs.sqlite3"));
}

TEST(SqlitePrefsStorePath, NoHomeAtAllIsAClearError) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    try {
        SqlitePrefsStore::defaultPath();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("XDG_DATA_HOME"));
        EXPECT_THAT(e.what(), HasSubstr("HOME"));
    }
}

TEST_F(SqlitePrefsStoreTest, CreatesMissingFoldersAndStartsEmpty) {
    file = dir / "deep" / "er" / "prefs.sqlite3";
    auto store = open();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(store->all().empty());
    // A missing file is an ordinary first start, so it must not be reported.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqlitePrefsStoreTest, UnusableFolderThrowsNamingThePath) {
    // A regular file where the parent folder should be stops the folder from being made whatever
    // the user's rights, so this case needs no skip for root.
    writeBytes(dir / "blocker", "a file where the folder should be");
    file = dir / "blocker" / "prefs.sqlite3";
    try {
        open();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
    EXPECT_EQ(readBytes(dir / "blocker"), "a file where the folder should be");
}

TEST_F(SqlitePrefsStoreTest, ReadOnlyFolderThrowsNamingThePath) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(dir / "locked");
    // Read and execute let the owner list and enter the folder, but no file can be created in it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    file = dir / "locked" / "prefs.sqlite3";
    // EXPECT_THROW looks at the type alone, so the inner catch checks the message and then throws
    // the same exception on.
    EXPECT_THROW(
        {
            try {
                open();
            } catch (const std::runtime_error& e) {
                EXPECT_THAT(e.what(), HasSubstr("not writable"));
                EXPECT_THAT(e.what(), HasSubstr((dir / "locked").string()));
                throw;
            }
        },
        std::runtime_error);
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST_F(SqlitePrefsStoreTest, AWriteIsInTheFileWhenTheSetterReturns) {
    auto store = open();
    // A connection of its own sees what is in the file and nothing of what the store keeps in
    // memory. The store's hold on the file shuts out a second store, not a plain SQLite reader.
    SqliteDatabase reader(file);
    auto row = reader.prepare("SELECT int_value, text_value FROM prefs WHERE key = ?1");

    store->setInt("coins", 250);
    row.bind(1, "coins");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.columnInt(0), 250);
    EXPECT_TRUE(row.columnIsNull(1));
    // Ends the read. SQLite refuses to bind a statement that is still stepping, and an unfinished
    // read could block the next write or go on showing the old row.
    row.reset();

    store->setString("coins", "many");
    row.bind(1, "coins");
    ASSERT_TRUE(row.step());
    // A row holds its value in the column of its type and NULL in the other, so the change to text
    // has to clear the 250 as well.
    EXPECT_TRUE(row.columnIsNull(0));
    EXPECT_EQ(row.columnText(1), "many");
}

// The child writes, then dies the hardest ways there are right after the setter returns.
TEST_F(SqlitePrefsStoreTest, AWriteSurvivesTheProcessDyingRightAfter) {
    // SIGKILL and _exit() both end the process before the store's destructor can run, so whatever
    // setInt() put off until later would be lost.
    for (bool selfKill : {true, false}) {
        // A value for each round, so the second cannot pass on what the first one left.
        const int value = selfKill ? 1111 : 2222;
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                engine::Log childLog;
                SqlitePrefsStore store(file, childLog);
                store.setInt("best", value);
                if (selfKill) raise(SIGKILL);
                // The child must leave here and not return, or it would carry on with the parent's
                // test and report results of its own. _exit() also skips the exit handlers copied
                // from the parent.
                _exit(0);
            } catch (...) {
                // An exception in the child becomes exit code 2, which neither of the parent's
                // status checks accepts.
                _exit(2);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (selfKill) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // The temporary store is closed at the end of this statement, which frees the file for the
        // child of the next round.
        EXPECT_EQ(open()->getInt("best"), value);
    }
    EXPECT_TRUE(log.lines.empty());
}

// Killed from outside in the middle of a stream of writes: every write it acknowledged is there.
TEST_F(SqlitePrefsStoreTest, KillingTheWriterMidStreamLosesNoAcknowledgedWrite) {
    // The child sends the number of each round through this pipe once both setters have returned.
    // A number received is therefore a promise that its writes are in the file.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With the read end held by the parent alone, the child's write fails once the parent is
        // gone, instead of blocking on a full pipe.
        close(acks[0]);
        engine::Log childLog;
        SqlitePrefsStore store(file, childLog);
        for (int i = 1;; ++i) {
            store.setInt("counter", i);
            store.setString("note", "written " + std::to_string(i));
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
        }
    }
    // While the parent held a write end of its own, the draining loop below would never see the
    // end of the pipe and would hang.
    close(acks[1]);
    int acknowledged = 0;
    // Lets 50 rounds go by before the kill. If the child ends early, read() returns 0 and the loop
    // stops.
    while (acknowledged < 50 && read(acks[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
    }
    kill(child, SIGKILL);
    // Takes in what was still in the pipe when the child died. If 50 had been read and the child
    // had already sent 53, acknowledged ends at 53, and that is what the file must hold at least.
    for (int more = 0; read(acks[0], &more, sizeof more) == sizeof more;) acknowledged = more;
    close(acks[0]);
    // Once the child is reaped, its hold on the file is gone for certain; opening earlier could be
    // refused as a game already running.
    waitpid(child, nullptr, 0);

    auto store = open();
    const int counter = store->getInt("counter");
    // The counter may be one ahead: the child can die after setInt() and before it sends the
    // number.
    EXPECT_GE(counter, acknowledged);
    // Killed between the two writes of one round, or after both.
    EXPECT_THAT(store->getString("note", ""),
                testing::AnyOf("written " + std::to_string(counter), "written " + std::to_string(counter - 1)));
    EXPECT_TRUE(log.lines.empty());
}

// A batch is one transaction: a row that fails to write takes the whole batch back out of the file, and
// the whole batch lands with the next write that succeeds.
TEST_F(SqlitePrefsStoreTest, ABatchWithAFailingWriteLeavesNoneOfItInTheFile) {
    auto store = open();
    store->setInt("TotalCoins", 900);
    // The trigger is temporary: it belongs to the store's connection and is not kept in the file.
    // It refuses one key of the three, so a store writing them one by one would leave the 300 or
    // the Z behind.
    store->database().exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '2Vehicle0' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->batch([](engine::PrefsWrites& writes) {
        writes.setInt("TotalCoins", 300);
        writes.setInt("2Vehicle0", 1);
        writes.setInt("Z", 1);
    });
    // The batch fails as a unit and gives a single error, not one for each of its keys.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(store->hasUnsavedChanges());
    {
        SqliteDatabase reader(file);
        auto rows = reader.prepare("SELECT key, int_value FROM prefs");
        std::map<std::string, std::int64_t> found;
        while (rows.step()) found[rows.columnText(0)] = rows.columnInt(1);
        // The file still has just the value from before the batch, although the store goes on
        // holding all three changes in memory.
        EXPECT_EQ(found, (std::map<std::string, std::int64_t>{{"TotalCoins", 900}}));
    }

    store->database().exec("DROP TRIGGER refuse");
    // Any later write that succeeds carries the waiting batch with it. The values are checked
    // after a reopening, so they have to come from the file.
    store->setInt("next", 2);
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCoins"), 300);
    EXPECT_EQ(reopened->getInt("2Vehicle0"), 1);
    EXPECT_EQ(reopened->getInt("Z"), 1);
}

// The child dies inside the batch's action, before it returns: nothing of the batch was written.
TEST_F(SqlitePrefsStoreTest, AProcessKilledInsideABatchLeavesNoneOfIt) {
    // This store closes at the end of the statement, before the fork, because the child has to
    // take the file for itself.
    open()->setInt("TotalCoins", 900);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::Log childLog;
        SqlitePrefsStore store(file, childLog);
        store.batch([](engine::PrefsWrites& writes) {
            writes.setInt("TotalCoins", 300);
            // The process ends here, with one change made and the action not returned. Should the
            // kill fail, the child would exit normally and the signal check in the parent would
            // catch it.
            raise(SIGKILL);
            writes.setInt("2Vehicle0", 1);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto store = open();
    EXPECT_EQ(store->getInt("TotalCoins"), 900);
    EXPECT_EQ(store->find("2Vehicle0"), std::nullopt);
}

// Killed from outside in the middle of a stream of batches: every acknowledged batch is there, and the
// file never holds part of one (the two keys of a separate-write stream may be a round apart).
TEST_F(SqlitePrefsStoreTest, KillingTheWriterMidStreamOfBatchesLeavesEachWholeOrAbsent) {
    // The rounds share one file, and each kill comes after a different number of batches: 20, 27,
    // 34, 41 and 48.
    for (int round = 0; round < 5; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(acks[0]);
            engine::Log childLog;
            SqlitePrefsStore store(file, childLog);
            // Counting goes on from the saved number, so values rise across the rounds and a note
            // left by an earlier one cannot match by chance.
            for (int i = store.getInt("counter") + 1;; ++i) {
                store.batch([&](engine::PrefsWrites& writes) {
                    writes.setInt("counter", i);
                    writes.setString("note", "written " + std::to_string(i));
                });
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        close(acks[1]);
        int acknowledged = 0;
        for (int seen = 0; seen < 20 + 7 * round && read(acks[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged;)
            ++seen;
        kill(child, SIGKILL);
        for (int more = 0; read(acks[0], &more, sizeof more) == sizeof more;) acknowledged = more;
        close(acks[0]);
        waitpid(child, nullptr, 0);

        auto store = open();
        const int counter = store->getInt("counter");
        // A batch may be in the file without its number having been sent, so the counter can be
        // ahead of the last one received.
        EXPECT_GE(counter, acknowledged);
        // With separate writes the note may lag by one round; here it has to carry exactly the
        // counter's number.
        EXPECT_EQ(store->getString("note", ""), "written " + std::to_string(counter));
    }
    EXPECT_TRUE(log.lines.empty());
}

// make builds the file at the given path before any store opens it, and reason is a piece of the
// text the warning must contain.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

// 300 values of 200 bytes come to 60,000 bytes, so the offsets used below, up to 16384, lie inside
// the file. The store is closed on return, which lets the cases alter the file with no connection
// open on it, and its own log keeps the building out of the recorded lines.
void writeRealStore(const fs::path& file) {
    engine::Log quiet;
    SqlitePrefsStore store(file, quiet);
    for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
}

// A store the game wrote, with `count` bytes from `offset` on overwritten.
void writeRealStoreWithBytes(const fs::path& file, std::size_t offset, std::size_t count, char value) {
    writeRealStore(file);
    std::string bytes = readBytes(file);
    // As many bytes go in as come out, so the file keeps its length and everything behind the
    // change stays in place. An offset beyond the end would throw.
    bytes.replace(offset, count, count, value);
    writeBytes(file, bytes);
}

// A store the game wrote, with one byte of its header changed.
void writeRealStoreWithHeaderByte(const fs::path& file, std::size_t offset, char value) {
    writeRealStoreWithBytes(file, offset, 1, value);
}

// Each of these still begins with SQLite's 16-byte mark, which is what sets a damaged file apart
// from a foreign one: even cut to 18 bytes, the mark is whole. A version of -1 counts as damage,
// while a 2 is refused further down as newer. The last two cases change a single header byte to a
// format number above those SQLite knows.
const DamageCase kDamageCases[] = {
    {"truncated", [](const fs::path& f) { writeRealStore(f); fs::resize_file(f, 8192); }, "malformed"},
    {"pages overwritten", [](const fs::path& f) { writeRealStoreWithBytes(f, 8192, 8192, '#'); },
     "integrity check failed"},
    {"header cut short", [](const fs::path& f) { writeRealStore(f); fs::resize_file(f, 18); },
     "the database header is cut short"},
    {"negative version", [](const fs::path& f) { writeRealStore(f); SqliteDatabase(f).exec("PRAGMA user_version=-1"); },
     "unknown schema version -1"},
    {"schema format byte", [](const fs::path& f) { writeRealStoreWithHeaderByte(f, 47, 5); },
     "unsupported file format"},
    {"write version byte", [](const fs::path& f) { writeRealStoreWithHeaderByte(f, 18, 3); },
     "unsupported file format"},
};

TEST_F(SqlitePrefsStoreTest, ADamagedFileIsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    for (const DamageCase& damage : kDamageCases) {
        SCOPED_TRACE(damage.name);
        // A folder for each case, so that movedAside() finds what this case moved and nothing from
        // the ones before.
        TempDir caseDir;
        file = caseDir / "prefs.sqlite3";
        log.lines.clear();
        damage.make(file);
        // Taken before the store opens, because after that the damaged bytes are to be found only
        // under the new name.
        const std::string original = readBytes(file);

        {
            auto store = open();
            EXPECT_TRUE(store->all().empty());
            // The fresh file has to take writes at once, and the comparison below shows that this
            // one did not end up in the moved file.
            store->setInt("fresh", 7);
        }

        std::vector<fs::path> moved = movedAside(caseDir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);
        ASSERT_EQ(log.warnings().size(), 1u);
        // The warning is the whole log: no error and no second line comes with it.
        EXPECT_EQ(log.lines.size(), 1u);
        const std::string warning = log.warnings()[0];
        EXPECT_THAT(warning, HasSubstr("preferences file " + file.string() + " is damaged"));
        EXPECT_THAT(warning, HasSubstr(damage.reason));
        EXPECT_THAT(warning, HasSubstr("moved it to " + moved[0].string()));

        log.lines.clear();
        // The replacement is an ordinary store: it opens with its value and the warning does not
        // come back.
        EXPECT_EQ(open()->getInt("fresh"), 7);
        EXPECT_TRUE(log.lines.empty());
    }
}

// What a folder holds, name by name: the kind of each entry, and a regular file's size and a hash of its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The status of the entry itself, without following links. A link to a device is thus
        // noted as a link, and a FIFO is never opened, which would block while nobody writes to
        // it.
        const fs::file_status status = entry.symlink_status();
        std::string& seen = entries[entry.path().filename().string()];
        if (fs::is_symlink(status)) {
            seen = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            const std::string bytes = readBytes(entry.path());
            seen = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string>{}(bytes));
        } else {
            seen = "kind " + std::to_string(static_cast<int>(status.type()));
        }
    }
    return entries;
}

struct RefusalCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

// These are intact things that belong to someone else, or to a newer version of the game. Six
// bytes of SQLite's mark are not enough to count as a database, and the PNG bytes need their
// explicit length of 16 because they contain NULs.
const RefusalCase kRefusalCases[] = {
    {"folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
    {"FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is a FIFO"},
    {"character device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "it is a character device"},
    {"another program's database",
     [](const fs::path& f) { SqliteDatabase(f).exec("CREATE TABLE scores(name TEXT, value INTEGER)"); },
     "another program's database"},
    {"another program's prefs table",
     [](const fs::path& f) {
         // Both the table name and the version number fit this game, so the columns are what gives
         // the file away: text_value and int_value are missing.
         SqliteDatabase(f).exec("CREATE TABLE prefs(key TEXT, value TEXT); PRAGMA user_version=1");
     },
     "another program's database"},
    {"text file", [](const fs::path& f) { writeBytes(f, "Things to buy:\nmilk\n"); }, "it is not an SQLite database"},
    {"PNG picture",
     [](const fs::path& f) { writeBytes(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(300, '\0')); },
     "it is not an SQLite database"},
    {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(5000)); }, "it is not an SQLite database"},
    {"a few bytes", [](const fs::path& f) { writeBytes(f, "SQLite"); }, "it is not an SQLite database"},
    {"newer version", [](const fs::path& f) { writeRealStore(f); SqliteDatabase(f).exec("PRAGMA user_version=2"); },
     "it was made by a newer version of the game (schema version 2, this version knows 1)"},
    {"trigger on prefs",
     [](const fs::path& f) {
         // raise(ignore) drops the row without an error, so with this trigger in place new keys
         // would seem saved and be gone at the next start.
         writeRealStore(f);
         SqliteDatabase(f).exec("CREATE TRIGGER swallow BEFORE INSERT ON prefs BEGIN SELECT raise(ignore); END");
     },
     "it holds the trigger \"swallow\", which this game did not make"},
    {"extra table", [](const fs::path& f) { writeRealStore(f); SqliteDatabase(f).exec("CREATE TABLE extra(x)"); },
     "it holds the table \"extra\", which this game did not make"},
    {"view", [](const fs::path& f) { writeRealStore(f); SqliteDatabase(f).exec("CREATE VIEW coins AS SELECT 1"); },
     "it holds the view \"coins\", which this game did not make"},
    {"index",
     [](const fs::path& f) {
         writeRealStore(f);
         SqliteDatabase(f).exec("CREATE INDEX ints ON prefs(int_value)");
     },
     "it holds the index \"ints\", which this game did not make"},
    {"folder as -shm",
     [](const fs::path& f) {
         // The database itself is in order here. What is in the way is a neighbour, at the name
         // SQLite uses for its shared memory file, so looking at the main file alone would not
         // find it.
         writeRealStore(f);
         fs::create_directory(f.string() + "-shm");
     },
     "-shm is a folder, where SQLite keeps a file of its own"},
};

// Not this game's to move: the store refuses it in one line and leaves everything as it was.
TEST_F(SqlitePrefsStoreTest, WhatIsNotThisGamesFileIsRefusedAndLeftAlone) {
    for (const RefusalCase& refusal : kRefusalCases) {
        SCOPED_TRACE(refusal.name);
        TempDir caseDir;
        file = caseDir / "prefs.sqlite3";
        refusal.make(file);
        // Covers the whole folder and not just the file, so a moved file, a leftover companion or
        // a new lock file would all show up as a difference.
        const auto before = snapshot(caseDir.path());

        try {
            open();
            ADD_FAILURE() << "expected a refusal";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("cannot use preferences file " + file.string() + ": "));
            EXPECT_THAT(e.what(), HasSubstr(refusal.reason));
            EXPECT_THAT(e.what(), testing::Not(HasSubstr("\n")));
        }
        EXPECT_EQ(snapshot(caseDir.path()), before);
        // A refusal reaches the caller as the exception alone and is not logged as well.
        EXPECT_TRUE(log.lines.empty());
    }
}

void writeCoins(const fs::path& file, int coins) {
    engine::Log quiet;
    // The temporary store is closed when this statement ends, so a case can go on to change the
    // file through a connection of its own.
    SqlitePrefsStore(file, quiet).setInt("TotalCoins", coins);
}

struct OursCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    int coins;
};

// Files a player may have that are this game's: progress stays, nothing is moved, nothing is logged.
const OursCase kOursCases[] = {
    {"empty file", [](const fs::path& f) { writeBytes(f, ""); }, 0},
    {"version 0 with the preferences table",
     [](const fs::path& f) {
         writeCoins(f, 500);
         // 0 is what SQLite reports when no version was ever set. With the preferences table in
         // its proper shape, the file is taken over and its 500 coins are kept.
         SqliteDatabase(f).exec("PRAGMA user_version=0");
     },
     500},
    {"pending reminders beside the preferences",
     [](const fs::path& f) {
         writeCoins(f, 20);
         // A reminders table is known to the store, unlike the table "extra" in the refusal cases,
         // which is refused.
         SqliteDatabase(f).exec("CREATE TABLE reminders(id INTEGER PRIMARY KEY, due TEXT NOT NULL)");
     },
     20},
};

TEST_F(SqlitePrefsStoreTest, ThisGamesFilesOpenWithTheirProgress) {
    for (const OursCase& ours : kOursCases) {
        SCOPED_TRACE(ours.name);
        TempDir caseDir;
        file = caseDir / "prefs.sqlite3";
        log.lines.clear();
        ours.make(file);
        {
            auto store = open();
            EXPECT_EQ(store->getInt("TotalCoins"), ours.coins);
            // Reading the old progress is not enough; the file also has to take a new value,
            // checked after the reopening below.
            store->setInt("SelectedVehicle", 2);
            EXPECT_FALSE(store->saveError());
        }
        auto reopened = open();
        EXPECT_EQ(reopened->getInt("SelectedVehicle"), 2);
        auto version = reopened->database().prepare("PRAGMA user_version");
        ASSERT_TRUE(version.step());
        // Whatever version the file arrived with, including the 0 of an empty one, it carries 1
        // after it has been opened.
        EXPECT_EQ(version.columnInt(0), 1);
        EXPECT_TRUE(movedAside(caseDir.path()).empty());
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(SqlitePrefsStoreTest, AFileTheGameMayNotReadOrWriteIsRefusedAndLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root may read and write anything";
    writeBytes(file, "progress of some kind");
    const auto before = snapshot(dir.path());
    // The first mode forbids reading as well as writing; the second lets the file be read but not
    // written.
    for (fs::perms mode : {fs::perms::none, fs::perms::owner_read}) {
        fs::permissions(file, mode);
        EXPECT_THROW(
            {
                try {
                    open();
                } catch (const std::runtime_error& e) {
                    EXPECT_THAT(e.what(), HasSubstr("cannot use preferences file " + file.string()));
                    throw;
                }
            },
            std::runtime_error);
        // Rights are given back before the comparison because snapshot() reads the bytes. With
        // none, the file would read as empty and look changed.
        fs::permissions(file, fs::perms::owner_all);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    EXPECT_TRUE(log.lines.empty());
}

// SQLite's header followed by bytes that make no database.
std::string damagedDatabase(std::string_view garbage) {
    // The length of 16 takes in the NUL that ends SQLite's mark. Without it the mark would be one
    // byte short and the file would be refused as foreign instead of moved aside.
    return std::string("SQLite format 3\0", 16) + std::string(garbage);
}

TEST_F(SqlitePrefsStoreTest, CompanionFilesMoveWithTheDamagedFile) {
    writeBytes(file, damagedDatabase("garbage"));
    writeBytes(dir / "prefs.sqlite3-wal", "old log");
    writeBytes(dir / "prefs.sqlite3-journal", "old journal");
    // The store is closed again at once; opening it is enough to move the files.
    open();
    std::vector<fs::path> moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    // A companion keeps its ending behind the new name, so the set still belongs together. Left in
    // place, the old log and journal would lie beside the fresh database under the names SQLite
    // looks for.
    EXPECT_EQ(readBytes(moved[0].string() + "-wal"), "old log");
    EXPECT_EQ(readBytes(moved[0].string() + "-journal"), "old journal");
}

TEST_F(SqlitePrefsStoreTest, EachDamagedFileGetsItsOwnName) {
    // Both happen within the same second, so the time stamp alone would collide.
    for (const char* garbage : {"first garbage", "second garbage"}) {
        // In the second round this overwrites the new database that the first open() left at the
        // path, so a second file has to be moved.
        writeBytes(file, damagedDatabase(garbage));
        open();
    }
    std::vector<fs::path> moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents{readBytes(moved[0]), readBytes(moved[1])};
    EXPECT_THAT(contents,
                testing::UnorderedElementsAre(damagedDatabase("first garbage"), damagedDatabase("second garbage")));
}

TEST_F(SqlitePrefsStoreTest, OtherTablesInTheSameFileAreKept) {
    {
        auto store = open();
        // database() is the store's own connection, through which other parts of the game can keep
        // their tables in this file. The next open() must accept the table and leave its row
        // alone.
        store->database().exec("CREATE TABLE IF NOT EXISTS reminders(id INTEGER PRIMARY KEY, due TEXT NOT NULL)");
        store->database().prepare("INSERT INTO reminders(due) VALUES(?1)").bind(1, "2026-12-23T10:00:00").run();
        store->setInt("coins", 5);
    }
    auto store = open();
    auto count = store->database().prepare("SELECT count(*) FROM reminders");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt(0), 1);
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqlitePrefsStoreTest, AFailedWriteIsLoggedKeptAndRetriedWithTheNextWrite) {
    {
        auto store = open();
        store->setInt("small", 1);
        // A database that may not grow behaves like a full disk.
        store->database().exec("PRAGMA max_page_count=1");
        // 100000 bytes need new pages, which the limit does not allow, so this write fails while
        // the earlier small one stays in the file.
        store->setString("big", std::string(100000, 'b'));

        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], HasSubstr("\"big\""));
        EXPECT_THAT(log.errors()[0], HasSubstr(file.string()));
        EXPECT_TRUE(store->hasUnsavedChanges());
        // The value is answered from memory although the file lacks it, so the running game goes
        // on with what it wrote.
        EXPECT_EQ(store->getString("big", ""), std::string(100000, 'b'));

        store->database().exec("PRAGMA max_page_count=1000000");
        // With room again, this write takes the waiting "big" along. The retry succeeds without a
        // line in the log, so the count of errors stays at 1.
        store->setInt("next", 2);
        EXPECT_FALSE(store->hasUnsavedChanges());
        EXPECT_EQ(log.errors().size(), 1u);
    }
    auto store = open();
    EXPECT_EQ(store->getString("big", ""), std::string(100000, 'b'));
    EXPECT_EQ(store->getInt("next"), 2);
    EXPECT_EQ(store->getInt("small"), 1);
}

// What another program reading the file now would find: what a kill at this moment would leave.
std::optional<std::int64_t> savedInt(const fs::path& file, const std::string& key) {
    SqliteDatabase reader(file);
    SqliteStatement query = reader.prepare("SELECT int_value FROM prefs WHERE key = ?1");
    query.bind(1, key);
    // No row gives nullopt, which keeps a key that never reached the file apart from a stored 0.
    if (!query.step()) return std::nullopt;
    return query.columnInt(0);
}

TEST_F(SqlitePrefsStoreTest, AChangeTheDiskHasNoRoomForKeepsNoneOfTheOthersFromLanding) {
    const std::string big(100000, 'b');
    {
        auto store = open();
        store->setInt("coins", 1);
        // SQLite does not set this limit below the pages the file already has, so 1 freezes it at
        // its present size. The big text finds no room, while a changed int fits into the pages
        // that are there.
        store->database().exec("PRAGMA max_page_count=1");
        store->setString("big", big);
        EXPECT_EQ(store->saveError(), "disk full");

        // The big change is still waiting when this one comes. Written with it in one transaction,
        // the coins would fail too, so a failed save has to be split up.
        store->setInt("coins", 2);
        store->setInt("level", 3);
        EXPECT_EQ(savedInt(file, "coins"), 2) << "small changes fit in the room left while the big one waits";
        EXPECT_EQ(savedInt(file, "level"), 3);
        EXPECT_EQ(store->saveError(), "disk full") << "the big change is still not saved";

        store->database().exec("PRAGMA max_page_count=1000000");
        // This write succeeds and the waiting text goes in with it, which clears the error.
        store->setInt("level", 4);
        EXPECT_FALSE(store->saveError());
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    auto store = open();
    EXPECT_EQ(store->getString("big", ""), big);
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(store->getInt("level"), 4);
}

// A player action waiting for room waits whole: a later change to one of its keys joins it rather than
// landing half of it, while changes of other actions land in the room left.
TEST_F(SqlitePrefsStoreTest, AnActionTheDiskHasNoRoomForWaitsWholeWhileOthersLand) {
    const std::string big(100000, 'b');
    {
        auto store = open();
        store->setInt("coins", 1000);
        store->database().exec("PRAGMA max_page_count=1");
        store->batch([&](engine::PrefsWrites& w) {
            w.setInt("coins", 500);
            w.setString("big", big);
        });
        // The coins belong to the waiting action, so 400 replaces its 500 and waits too. Written
        // on its own, it would put the new coins in the file without the text that goes with them;
        // the file keeps 1000 until there is room for both.
        store->setInt("coins", 400);
        // No waiting action holds this key, so it lands in the space that is left.
        store->setInt("level", 3);
        EXPECT_EQ(savedInt(file, "coins"), 1000) << "half of the waiting action reached the file";
        EXPECT_EQ(savedInt(file, "level"), 3);

        store->database().exec("PRAGMA max_page_count=1000000");
        // Now the action lands whole, with the later 400 in place of the 500 it was made with.
        store->setInt("other", 1);
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    auto store = open();
    EXPECT_EQ(store->getString("big", ""), big);
    EXPECT_EQ(store->getInt("coins"), 400);
}

TEST_F(SqlitePrefsStoreTest, AWriteAfterTheFileWasDeletedIsReportedNotLost) {
    auto store = open();
    store->setInt("before", 1);
    // The system lets an open file be deleted and goes on accepting writes to it, but the bytes
    // vanish when it is closed. The store therefore has to notice that the path is gone, since the
    // write alone need not fail.
    fs::remove(file);
    store->setInt("after", 2);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("\"after\""));
    EXPECT_THAT(log.errors()[0], HasSubstr("deleted"));
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->getInt("after"), 2);
}

TEST_F(SqlitePrefsStoreTest, AWriteUnderAnotherProgramsWriteLockFailsAndLandsWithTheNextWrite) {
    auto store = open();
    store->setInt("before", 1);
    SqliteDatabase other(file);
    // Takes the write lock at once, without having written anything. A plain BEGIN would put that
    // off until the first write and the store would find the file free.
    other.exec("BEGIN IMMEDIATE");

    store->setInt("TotalCoins", 500);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("\"TotalCoins\""));
    EXPECT_THAT(log.errors()[0], HasSubstr("locked"));
    // Has to stop the test when there is no error, because the next line reads the text inside.
    ASSERT_TRUE(store->saveError());
    EXPECT_THAT(*store->saveError(), HasSubstr("locked"));
    EXPECT_EQ(store->getInt("TotalCoins"), 500);

    other.exec("ROLLBACK");
    // The lock is gone, so this write lands and brings the waiting 500 with it, without another
    // line in the log.
    store->setInt("after", 2);
    EXPECT_FALSE(store->saveError());
    EXPECT_EQ(log.errors().size(), 1u);
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCoins"), 500);
    EXPECT_EQ(reopened->getInt("after"), 2);
}

// Each copy would write its own stale coins over the other's, so only one may hold the file at a time.
TEST_F(SqlitePrefsStoreTest, ASecondStoreOnTheSameFileIsRefusedWhileTheFirstIsOpen) {
    auto first = open();
    first->setInt("TotalCoins", 500);
    try {
        open();
        FAIL() << "expected a refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "the game is already running with preferences file " + file.string());
    }
    // The refused attempt must not have loosened the first store's hold or broken its writes.
    first->setInt("TotalCoins", 1000);
    EXPECT_FALSE(first->saveError());
    // Closing the first store is what gives the file free; the next open() would be refused
    // otherwise.
    first.reset();
    EXPECT_EQ(open()->getInt("TotalCoins"), 1000);
    EXPECT_TRUE(log.lines.empty());
}

// A symbolic link is another name for the same file, and must not let a second copy in beside the first.
TEST_F(SqlitePrefsStoreTest, EveryPathToTheFileTakesTheSameLock) {
    TempDir other;
    const fs::path linkedFolder = other / "linked-folder";
    fs::create_directory_symlink(dir.path(), linkedFolder);
    const fs::path linkedFile = other / "linked.sqlite3";
    // The file does not exist yet, so this link points at nothing until the first store creates
    // it.
    fs::create_symlink(file, linkedFile);
    auto first = open();
    // Three other spellings of one file: through a linked folder, through a linked file, and with
    // a "." in the path. Comparing the paths as text would let each of them in.
    for (const fs::path& path : {linkedFolder / "prefs.sqlite3", linkedFile, dir / "." / "prefs.sqlite3"}) {
        SCOPED_TRACE(path.string());
        try {
            SqlitePrefsStore second(path, log.log);
            ADD_FAILURE() << "expected a refusal";
        } catch (const std::runtime_error& e) {
            // The message names the path as the caller gave it, not the file it leads to.
            EXPECT_EQ(std::string(e.what()), "the game is already running with preferences file " + path.string());
        }
    }
    first.reset();
    // The write goes through the link into the real file. If it replaced the link with a new file,
    // the next line would not find the 5 under the real path.
    EXPECT_NO_THROW(SqlitePrefsStore(linkedFile, log.log).setInt("TotalCoins", 5));
    EXPECT_EQ(open()->getInt("TotalCoins"), 5);
    EXPECT_TRUE(log.lines.empty());
}

// The opening checks cannot foresee everything that makes SQLite answer a write it did not store.
TEST_F(SqlitePrefsStoreTest, AFirstWriteThatDoesNotReadBackIsReportedAndRetried) {
    auto store = open();
    // Made after the opening, because a file that already holds this trigger is refused. The
    // insert reports success and stores no row, so the store can find out only by reading the
    // value back.
    store->database().exec("CREATE TRIGGER swallow BEFORE INSERT ON prefs BEGIN SELECT raise(ignore); END");
    store->setInt("TotalCoins", 500);
    ASSERT_TRUE(store->saveError());
    EXPECT_THAT(*store->saveError(), HasSubstr("does not hold it"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("\"TotalCoins\""));
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->getInt("TotalCoins"), 500);

    // Has to go before the reopening as well, since the opening check would refuse the file with
    // it.
    store->database().exec("DROP TRIGGER swallow");
    // Succeeds and saves the 500 along with its own value, which clears the error.
    store->setInt("SelectedVehicle", 2);
    EXPECT_FALSE(store->saveError());
    EXPECT_FALSE(store->hasUnsavedChanges());
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCoins"), 500);
    EXPECT_EQ(reopened->getInt("SelectedVehicle"), 2);
}

// The game starts other programs (the browser, for one); they must not keep the file taken after it ends.
TEST_F(SqlitePrefsStoreTest, ProgramsTheGameStartsDoNotHoldItsFile) {
    auto store = open();
    // Closed by the exec, so reading it to its end waits until the child runs the other program.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    // The child starts with copies of all open descriptors, the store's among them. Any that
    // stayed open across the exec would keep the file taken for as long as the other program runs.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Thirty seconds outlast the checks below, so the other program is still running when the
        // store is opened again.
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's own write end has to go too, or the read below would wait for ever.
    close(started[1]);
    char ignored;
    // A result of 0 is the end of the pipe: the child's copy has closed, so the file is tried
    // after the exec and not before it.
    ASSERT_EQ(read(started[0], &ignored, 1), 0);
    close(started[0]);
    store.reset();
    // The store is closed and the other program still runs, so a refusal here would mean that it
    // holds the file.
    EXPECT_NO_THROW(open());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace
