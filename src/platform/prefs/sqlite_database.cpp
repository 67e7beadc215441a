#include "platform/prefs/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/sqlite_error.h"

namespace engine {

namespace {

// Long enough to outwait another connection's write transaction, which lasts a millisecond or so; short
// enough that a write under a lock that is not let go fails within a stall the player barely notices.
constexpr int kBusyTimeoutMs = 500;

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : db_(nullptr), file_(file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        throw SqliteError(rc, reason, "opening " + file.string());
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly falls back to read-only when it may not write the file; we always need to write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close_v2(db_);
        throw SqliteError(SQLITE_READONLY, "the file is read-only", "opening " + file.string());
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), file_(std::move(other.file_)) {}

void SqliteDatabase::exec(const std::string& sql) {
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), "running \"" + sql + "\"");
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        throw SqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), "preparing \"" + std::string(sql) + "\"");
    }
    return SqliteStatement(statement, std::string(sql));
}

bool SqliteDatabase::hasMoved() const {
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

}  // namespace engine
