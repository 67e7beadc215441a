#include "platform/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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

// PRAGMA user_version of the layout below; a file with any other version is not ours to interpret.
constexpr int kSchemaVersion = 1;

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

// Whatever is not a regular file was put there on purpose, and is nothing the game wrote.
void refuseUnlessRegularFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return;
        throw refusal(file, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw refusal(file, fmt::format("it is {}, not a regular file", kindOf(status.st_mode)));
    }
}

// A file the game may not read and write is the player's to fix, not damage to move away.
void refuseUnlessReadWrite(const std::filesystem::path& file) {
    if (::access(file.c_str(), R_OK | W_OK) != 0 && errno != ENOENT) throw refusal(file, std::strerror(errno));
}

// Checked before SQLite sees the file: on opening, SQLite deletes a -journal or -wal it cannot use, and
// next to a file that is not a database at all those may be all that is left of the player's progress.
// An empty file is fine: SQLite makes it a new database.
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
    if (static_cast<std::size_t>(got) < header.size() || std::string_view(header.data(), kMagic.size()) != kMagic)
        return std::string("file is not a database");
    const int writeVersion = static_cast<unsigned char>(header[kWriteVersion]);
    if (writeVersion != 1 && writeVersion != 2) {
        return fmt::format("unsupported file format (write version {})", writeVersion);
    }
    return std::nullopt;
}

// Why the file cannot hold our preferences, or nothing when it can (an empty new file can). Throws for a
// sound database of another program: it is not damaged, and not ours to move.
std::optional<std::string> findDamage(SqliteDatabase& db) {
    std::string layout = queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    std::int64_t version = queryInt(db, "PRAGMA user_version");
    if (layout != kCreatePrefsTable) {
        if (version == 0 && queryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) return std::nullopt;
        throw refusal(db.file(), "it is another program's database (it holds no preferences table of this game)");
    }
    if (version != kSchemaVersion) return fmt::format("unknown schema version {}", version);
    std::string verdict = queryText(db, "PRAGMA quick_check");
    if (verdict != "ok") return "integrity check failed: " + verdict;
    return std::nullopt;
}

// WAL with synchronous=FULL: a commit is one append and one fsync of the log, about a third of the
// time a rollback journal takes (several fsyncs and a file deletion), and just as durable.
void configure(SqliteDatabase& db) {
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    if (queryInt(db, "PRAGMA user_version") != 0) return;
    SqliteTransaction transaction(db);
    db.exec(std::string(kCreatePrefsTable));
    db.exec(fmt::format("PRAGMA user_version={}", kSchemaVersion));
    transaction.commit();
}

MemoryPrefsStore loadValues(SqliteDatabase& db) {
    MemoryPrefsStore values;
    SqliteStatement rows = db.prepare("SELECT key, int_value, text_value FROM prefs");
    while (rows.step()) {
        if (rows.columnIsNull(1)) {
            values.set(rows.columnText(0), rows.columnText(2));
        } else {
            values.set(rows.columnText(0), static_cast<int>(rows.columnInt(1)));
        }
    }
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

// Taken before the file is looked at, so that a second copy of the game neither judges nor moves a file
// the first is writing.
FileLock claim(const std::filesystem::path& file) {
    prepareFolder(file);
    refuseUnlessRegularFile(file);
    std::optional<FileLock> lock = tryLock(file, file.string() + "-lock");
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
    log_.error(fmt::format("{} preference change(s) could not be saved to {} and are lost ({})", unsaved_.size(),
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
    save(key);
}

void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    save(key);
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

void SqlitePrefsStore::save(std::string_view key) {
    unsaved_.emplace(key);
    writeUnsaved();
}

// Each pending change in a transaction of its own, so that one the disk has no room for (too large for
// the space left) keeps none of the others from landing. Any other failure (a lock, a moved file) would
// meet every change alike, and ends the round at once.
void SqlitePrefsStore::writeUnsaved() {
    std::optional<std::string> error;
    std::vector<std::string> failed;
    for (auto key = unsaved_.begin(); key != unsaved_.end();) {
        try {
            writeKey(*key);
            key = unsaved_.erase(key);
        } catch (const std::exception& e) {
            if (!error) error = e.what();
            failed.push_back(fmt::format("\"{}\"", *key));
            saveError_ = whyNotSaved(e);
            if (!meansNoRoom(e)) break;
            ++key;
        }
    }
    if (unsaved_.empty()) saveError_.reset();
    if (!error) return;
    log_.error(fmt::format("could not save preference {} to {} ({}); keeping it for this session and "
                           "trying again with the next change",
                           fmt::join(failed, ", "), file_.string(), *error));
}

void SqlitePrefsStore::writeKey(const std::string& key) {
    if (db_.hasMoved()) throw std::runtime_error("the file was moved or deleted while the game was running");
    SqliteTransaction transaction(db_);
    writeRow(key);
    transaction.commit();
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
