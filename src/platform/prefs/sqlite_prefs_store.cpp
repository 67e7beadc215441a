#include "platform/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/prefs/damaged_file.h"
#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/sqlite_transaction.h"

namespace engine {

namespace {

// PRAGMA user_version of the layout below. A higher one is a later version's file, which this one must
// neither read nor move; 0 is this layout as SQLite tools leave it when they rebuild a file.
constexpr int kSchemaVersion = 1;

// The tables this game keeps in the file: its preferences, and the pending reminders. Anything else
// (a trigger, a view, an index, another table) was put there by someone else and could change what a
// write does, such as a trigger that quietly drops every new row.
constexpr std::array<std::string_view, 2> kOurTables{"prefs", "reminders"};

// Below this much free space a commit (a few pages appended to the log, and its index) may not fit.
constexpr std::uint64_t kRoomForACommit = 64 * 1024;

// STRICT and the checks keep a hand-edited file from holding values the game cannot read back.
constexpr std::string_view kCreatePrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL)), "
    "CHECK (int_value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";

constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)";

std::int64_t queryInt(SqliteDatabase& db, std::string_view sql) {
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.columnInt(0) : 0;
}

std::string queryText(SqliteDatabase& db, std::string_view sql) {
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.columnText(0) : std::string();
}

// A file the game will not use, named with the reason, in one line.
std::runtime_error refusal(const std::filesystem::path& file, std::string_view reason) {
    return std::runtime_error(fmt::format("cannot use preferences file {}: {}", file.string(), reason));
}

std::string_view kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// What `entry` is when it exists and is not a regular file.
std::optional<std::string_view> irregularKind(const std::filesystem::path& file, const std::filesystem::path& entry) {
    struct stat status {};
    if (::stat(entry.c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw refusal(file, fmt::format("{}: {}", entry.string(), std::strerror(errno)));
    }
    if (S_ISREG(status.st_mode)) return std::nullopt;
    return kindOf(status.st_mode);
}

// Whatever is not a regular file was put there on purpose, and is nothing the game wrote.
void refuseUnlessRegularFile(const std::filesystem::path& file) {
    if (auto kind = irregularKind(file, file)) throw refusal(file, fmt::format("it is {}, not a regular file", *kind));
}

// The same goes for SQLite's companions beside the real file: with a folder where its -shm file belongs,
// SQLite would open the file read-only without a word.
void refuseIrregularCompanions(const std::filesystem::path& file, const std::filesystem::path& realFile) {
    for (std::string_view suffix : kSqliteCompanionSuffixes) {
        const std::filesystem::path companion = realFile.string() + std::string(suffix);
        if (auto kind = irregularKind(file, companion)) {
            throw refusal(file,
                          fmt::format("{} is {}, where SQLite keeps a file of its own", companion.string(), *kind));
        }
    }
}

// A file the game may not read and write is the player's to fix, not damage to move away.
void refuseUnlessReadWrite(const std::filesystem::path& file) {
    if (::access(file.c_str(), R_OK | W_OK) != 0 && errno != ENOENT) throw refusal(file, std::strerror(errno));
}

// Checked before SQLite sees the file: on opening, SQLite deletes a -journal or -wal it cannot use, and
// next to a file that is not a database at all those may be all that is left of the player's progress.
// A file without SQLite's header is none of ours (a path typed wrong, notes, a picture) and is refused;
// an empty file is fine: SQLite makes it a new database.
std::optional<std::string> findHeaderDamage(const std::filesystem::path& file) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    constexpr std::size_t kWriteVersion = 18;  // 1 for a rollback journal, 2 for WAL; more cannot be written
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw refusal(file, std::strerror(errno));
    }
    std::array<char, 20> header{};
    const ssize_t got = ::read(fd, header.data(), header.size());
    const int readError = errno;
    ::close(fd);
    if (got < 0) throw refusal(file, std::strerror(readError));
    if (got == 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < kMagic.size() || std::string_view(header.data(), kMagic.size()) != kMagic)
        throw refusal(file, "it is not an SQLite database, so not a preferences file of this game");
    if (static_cast<std::size_t>(got) < header.size()) return std::string("the database header is cut short");
    const int writeVersion = static_cast<unsigned char>(header[kWriteVersion]);
    if (writeVersion != 1 && writeVersion != 2) {
        return fmt::format("unsupported file format (write version {})", writeVersion);
    }
    return std::nullopt;
}

void refuseObjectsNotOurs(SqliteDatabase& db) {
    SqliteStatement other = db.prepare(
        "SELECT type, name FROM sqlite_schema WHERE type <> 'table' OR name NOT IN (?1, ?2) ORDER BY type, name");
    other.bind(1, kOurTables[0]).bind(2, kOurTables[1]);
    if (!other.step()) return;
    throw refusal(db.file(), fmt::format("it holds the {} \"{}\", which this game did not make", other.columnText(0),
                                         other.columnText(1)));
}

// Why the file cannot hold our preferences, or nothing when it can (an empty new file can). Throws for a
// sound database that is not ours to use or move: another program's, a later version's, or one with
// objects of someone else's in it.
std::optional<std::string> findDamage(SqliteDatabase& db) {
    std::string layout = queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    std::int64_t version = queryInt(db, "PRAGMA user_version");
    if (layout.empty() && version == 0 && queryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) return std::nullopt;
    if (!layout.empty() && version > kSchemaVersion) {
        throw refusal(db.file(), fmt::format("it was made by a newer version of the game (schema version {}, this "
                                             "version knows {})",
                                             version, kSchemaVersion));
    }
    if (layout != kCreatePrefsTable) {
        throw refusal(db.file(), "it is another program's database (it holds no preferences table of this game)");
    }
    refuseObjectsNotOurs(db);
    if (version < 0) return fmt::format("unknown schema version {}", version);
    std::string verdict = queryText(db, "PRAGMA quick_check");
    if (verdict != "ok") return "integrity check failed: " + verdict;
    return std::nullopt;
}

// WAL with synchronous=FULL: a commit is one append and one fsync of the log, about a third of the
// time a rollback journal takes (several fsyncs and a file deletion), and just as durable.
void configure(SqliteDatabase& db) {
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    if (queryInt(db, "PRAGMA user_version") == kSchemaVersion) return;
    SqliteTransaction transaction(db);
    const bool hasTable = queryInt(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'") != 0;
    if (!hasTable) db.exec(std::string(kCreatePrefsTable));
    db.exec(fmt::format("PRAGMA user_version={}", kSchemaVersion));
    transaction.commit();
}

// The value of a row whose int_value and text_value are columns `first` and `first + 1`.
PrefsValue storedValue(const SqliteStatement& row, int first = 0) {
    if (row.columnIsNull(first)) return row.columnText(first + 1);
    return static_cast<int>(row.columnInt(first));
}

MemoryPrefsStore loadValues(SqliteDatabase& db) {
    MemoryPrefsStore values;
    SqliteStatement rows = db.prepare("SELECT key, int_value, text_value FROM prefs");
    while (rows.step()) values.set(rows.columnText(0), storedValue(rows, 1));
    return values;
}

// Errors that say SQLite cannot make sense of what is in the file, as opposed to the file being busy or
// out of reach, or the machine short of something. A plain SQLITE_ERROR is what reading the schema of a
// file with a damaged header answers ("unsupported file format").
bool meansDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR: return true;
        default: return false;
    }
}

void prepareFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(fmt::format("cannot use preferences file {}: cannot create folder {} ({})",
                                             file.string(), folder.string(), error.message()));
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error(fmt::format("cannot use preferences file {}: folder {} is not writable ({})",
                                             file.string(), folder.string(), std::strerror(errno)));
    }
}

std::optional<FileLock> tryLock(const std::filesystem::path& file, const std::filesystem::path& lockFile) {
    try {
        return FileLock::tryAcquire(lockFile);
    } catch (const std::system_error& e) {
        throw refusal(file, fmt::format("cannot lock it through {} ({})", lockFile.string(), e.code().message()));
    }
}

// False for a missing file too.
bool isSymlink(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored));
}

// Where the file really is: through symbolic links to it (SQLite follows them too, and keeps its -wal
// beside the target) and to any folder above it, so that every path to one file takes one lock.
std::filesystem::path realLocation(const std::filesystem::path& file) {
    constexpr int kMaxLinks = 40;  // as many as the kernel follows
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::absolute(file, error);
    for (int links = 0; !error && isSymlink(resolved); ++links) {
        if (links == kMaxLinks) throw refusal(file, "too many levels of symbolic links");
        resolved = resolved.parent_path() / std::filesystem::read_symlink(resolved, error);
    }
    if (!error) resolved = std::filesystem::weakly_canonical(resolved, error);
    if (error) throw refusal(file, fmt::format("cannot find where it really is ({})", error.message()));
    return resolved;
}

// Taken before the file is looked at, so that a second copy of the game neither judges nor moves a file
// the first is writing.
FileLock claim(const std::filesystem::path& file) {
    prepareFolder(file);
    refuseUnlessRegularFile(file);
    const std::filesystem::path realFile = realLocation(file);
    refuseIrregularCompanions(file, realFile);
    std::optional<FileLock> lock = tryLock(file, realFile.string() + "-lock");
    if (!lock) throw std::runtime_error("the game is already running with preferences file " + file.string());
    return std::move(*lock);
}

std::optional<std::filesystem::path> absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    // Relative values are invalid by the XDG rules and would depend on the current directory.
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
    return std::filesystem::path(value);
}

bool meansNoRoom(const std::exception& error) {
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    return sqlite && ((sqlite->code() & 0xff) == SQLITE_FULL || (sqlite->code() & 0xff) == SQLITE_TOOBIG);
}

// What the player is told: a full disk plainly, anything else in SQLite's or our own words.
std::string whyNotSaved(const std::exception& error) {
    if (const auto* sqlite = dynamic_cast<const SqliteError*>(&error)) {
        if ((sqlite->code() & 0xff) == SQLITE_FULL) return "disk full";
        return sqlite->reason();
    }
    return error.what();
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log), lock_(claim(file_)), db_(open()), upsert_(db_.prepare(kUpsert)) {
    warnWhenDiskFull();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (unsaved_.empty()) return;
    writeUnsaved();
    if (unsaved_.empty()) return;
    std::size_t lost = 0;
    for (const KeyGroup& group : unsaved_) lost += group.size();
    log_.error(fmt::format("{} preference change(s) could not be saved to {} and are lost ({})", lost,
                           file_.string(), saveError_.value_or("")));
}

std::filesystem::path SqlitePrefsStore::defaultPath() {
    if (auto dataHome = absoluteFolder("XDG_DATA_HOME")) return pathInDataDir(*dataHome / "mudtrack");
    if (auto home = absoluteFolder("HOME")) return pathInDataDir(*home / ".local" / "share" / "mudtrack");
    throw std::runtime_error(
        "cannot find where to keep preferences: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

std::filesystem::path SqlitePrefsStore::pathInDataDir(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite3";
}

int SqlitePrefsStore::getInt(std::string_view key, int defaultValue) const { return cache_.getInt(key, defaultValue); }

std::string SqlitePrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return cache_.getString(key, defaultValue);
}

void SqlitePrefsStore::setInt(std::string_view key, int value) {
    cache_.setInt(key, value);
    save({std::string(key)});
}

void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    save({std::string(key)});
}

// A batch is one group: its changes reach the file in one transaction, or none of them does.
void SqlitePrefsStore::apply(const PrefsWrites::Changes& changes) {
    KeyGroup group;
    for (const auto& [key, value] : changes) {
        cache_.set(key, value);
        group.emplace(key);
    }
    save(std::move(group));
}

std::optional<PrefsValue> SqlitePrefsStore::find(std::string_view key) const { return cache_.find(key); }

std::vector<std::pair<std::string, PrefsValue>> SqlitePrefsStore::all() const { return cache_.all(); }

SqliteDatabase SqlitePrefsStore::open() {
    try {
        return openOrReplace();
    } catch (...) {
        lock_.abandon();
        throw;
    }
}

SqliteDatabase SqlitePrefsStore::openOrReplace() {
    refuseUnlessReadWrite(file_);
    if (auto damage = findHeaderDamage(file_)) return replaceDamaged(*damage);
    std::string damage;
    try {
        SqliteDatabase db(file_);
        std::optional<std::string> problem = findDamage(db);
        if (!problem) {
            configure(db);
            cache_ = loadValues(db);
            return db;
        }
        damage = *problem;
    } catch (const SqliteError& e) {
        if (!meansDamage(e.code())) throw refusal(file_, e.what());
        damage = e.reason();
    }
    // The connection is closed by now, so the file can be renamed with nothing left half-written.
    return replaceDamaged(damage);
}

SqliteDatabase SqlitePrefsStore::replaceDamaged(const std::string& reason) {
    std::filesystem::path movedTo;
    try {
        movedTo = moveDamagedFileAside(file_);
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error(fmt::format("preferences file {} is damaged ({}) and could not be moved aside: {}",
                                             file_.string(), reason, e.what()));
    }
    log_.warning(fmt::format("preferences file {} is damaged ({}); moved it to {} and starting from empty preferences",
                             file_.string(), reason, movedTo.string()));
    try {
        SqliteDatabase db(file_);
        configure(db);
        return db;
    } catch (const SqliteError& e) {
        throw std::runtime_error(fmt::format("cannot create preferences file {}: {}", file_.string(), e.what()));
    }
}

// Told once at start, rather than only with the first change that fails; the store reads, so the game
// plays on, and the first change that lands clears the error.
void SqlitePrefsStore::warnWhenDiskFull() {
    struct statvfs disk {};
    if (::statvfs(file_.c_str(), &disk) != 0) return;
    if (static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize >= kRoomForACommit) return;
    saveError_ = "disk full";
    log_.warning(fmt::format("disk full: the disk holding preferences file {} has no room left; the game plays on, "
                             "but progress made now is not saved until space is freed",
                             file_.string()));
}

// A change joins the unsaved ones as one group. A group that shares a key with an earlier unsaved one
// joins it: the file then gets both actions or neither, never one half of either.
void SqlitePrefsStore::save(KeyGroup group) {
    for (auto earlier = unsaved_.begin(); earlier != unsaved_.end();) {
        const bool shares = std::any_of(earlier->begin(), earlier->end(), [&](const std::string& key) { return group.contains(key); });
        if (!shares) {
            ++earlier;
            continue;
        }
        group.insert(earlier->begin(), earlier->end());
        earlier = unsaved_.erase(earlier);
    }
    unsaved_.push_back(std::move(group));
    writeUnsaved();
}

// Each unsaved group in a transaction of its own, so that one the disk has no room for (too large for the
// space left) keeps none of the others from landing. Any other failure (a lock, a moved file) would meet
// every group alike, and ends the round at once.
void SqlitePrefsStore::writeUnsaved() {
    std::optional<std::string> error;
    std::vector<std::string> failed;
    for (auto group = unsaved_.begin(); group != unsaved_.end();) {
        try {
            writeGroup(*group);
            confirmFirstWrite(*group->begin());
            group = unsaved_.erase(group);
        } catch (const std::exception& e) {
            if (!error) error = e.what();
            for (const std::string& key : *group) failed.push_back(fmt::format("\"{}\"", key));
            saveError_ = whyNotSaved(e);
            if (!meansNoRoom(e)) break;
            ++group;
        }
    }
    if (unsaved_.empty()) saveError_.reset();
    if (!error) return;
    log_.error(fmt::format("could not save preference {} to {} ({}); keeping it for this session and "
                           "trying again with the next change",
                           fmt::join(failed, ", "), file_.string(), *error));
}

void SqlitePrefsStore::writeGroup(const KeyGroup& group) {
    if (db_.hasMoved()) throw std::runtime_error("the file was moved or deleted while the game was running");
    SqliteTransaction transaction(db_);
    for (const std::string& key : group) writeRow(key);
    transaction.commit();
}

// Reads the first change of a run back from the file: the file is looked over when it is opened, but a
// write that SQLite answers as done can still have stored nothing, and the player would lose everything
// from then on without a word.
void SqlitePrefsStore::confirmFirstWrite(std::string_view key) {
    if (firstWriteConfirmed_) return;
    SqliteStatement row = db_.prepare("SELECT int_value, text_value FROM prefs WHERE key = ?1");
    row.bind(1, key);
    const bool landed = row.step() && storedValue(row) == *cache_.lookup(key);
    if (!landed) throw std::runtime_error("the change was written but the file does not hold it");
    firstWriteConfirmed_ = true;
}

void SqlitePrefsStore::writeRow(const std::string& key) {
    const PrefsValue& value = *cache_.lookup(key);
    upsert_.bind(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        upsert_.bind(2, std::int64_t{*number}).bindNull(3);
    } else {
        upsert_.bindNull(2).bind(3, std::get<std::string>(value));
    }
    upsert_.run();
}

}  // namespace engine
