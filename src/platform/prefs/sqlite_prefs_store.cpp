#include "platform/prefs/sqlite_prefs_store.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/prefs/damaged_file.h"
#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/sqlite_transaction.h"

namespace engine {

namespace {

// PRAGMA user_version of the layout below; a file with any other version is not ours to interpret.
constexpr int kSchemaVersion = 1;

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

// Checked before SQLite sees the file: on opening, SQLite deletes a -journal or -wal it cannot use, and
// next to a file that is not a database at all those may be all that is left of the player's progress.
bool lacksDatabaseHeader(const std::filesystem::path& file) {
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) == 0) return false;
    std::ifstream in(file, std::ios::binary);
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() != static_cast<std::streamsize>(kHeader.size()) || start != kHeader;
}

// Why the file cannot hold our preferences, or nothing when it can (an empty new file can).
std::optional<std::string> findDamage(SqliteDatabase& db) {
    std::string verdict = queryText(db, "PRAGMA quick_check");
    if (verdict != "ok") return "integrity check failed: " + verdict;
    std::int64_t version = queryInt(db, "PRAGMA user_version");
    if (version == 0) {
        if (queryInt(db, "SELECT count(*) FROM sqlite_schema") == 0) return std::nullopt;
        return std::string("it holds tables this game did not write");
    }
    if (version != kSchemaVersion) return fmt::format("unknown schema version {}", version);
    std::string layout = queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (layout.empty()) return std::string("it has no prefs table");
    if (layout != kCreatePrefsTable) return std::string("its prefs table has an unexpected layout");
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

// Errors that say the file itself is unusable, as opposed to the machine being busy or short of something.
bool meansDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_PERM:
        case SQLITE_AUTH: return true;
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

std::optional<std::filesystem::path> absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    // Relative values are invalid by the XDG rules and would depend on the current directory.
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log), db_(open()), upsert_(db_.prepare(kUpsert)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (unsaved_.empty()) return;
    try {
        writeUnsaved();
    } catch (const std::exception& e) {
        log_.error(fmt::format("{} preference change(s) could not be saved to {} and are lost ({})", unsaved_.size(),
                               file_.string(), e.what()));
    }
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
    prepareFolder(file_);
    if (lacksDatabaseHeader(file_)) return replaceDamaged("file is not a database");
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
        if (!meansDamage(e.code())) {
            throw std::runtime_error(fmt::format("cannot open preferences file {}: {}", file_.string(), e.what()));
        }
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

void SqlitePrefsStore::save(std::string_view key) {
    unsaved_.emplace(key);
    try {
        writeUnsaved();
    } catch (const std::exception& e) {
        log_.error(fmt::format("could not save preference \"{}\" to {} ({}); keeping it for this session and "
                               "trying again with the next change",
                               key, file_.string(), e.what()));
    }
}

// One transaction for the new change and every earlier one that failed, so a retry is all or nothing.
void SqlitePrefsStore::writeUnsaved() {
    if (db_.hasMoved()) throw std::runtime_error("the file was moved or deleted while the game was running");
    SqliteTransaction transaction(db_);
    for (const std::string& key : unsaved_) writeRow(key);
    transaction.commit();
    unsaved_.clear();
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
