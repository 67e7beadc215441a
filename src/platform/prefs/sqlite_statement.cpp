/*
 * Owns one prepared statement until it is finalized, and turns failed binds and steps into
 * SqliteError. Callers bind parameters, then read columns while step() returns true, or call run()
 * when rows do not matter. Column reads report no errors.
 */
#include "platform/prefs/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/sqlite_error.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3_stmt* statement, std::string sql)
    : statement_(statement), sql_(std::move(sql)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source keeps a null handle, which sqlite3_finalize accepts as a no-op, so the statement is
// finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), sql_(std::move(other.sql_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test, self-assignment would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value), "binding");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value) {
    // A null data pointer would bind SQL NULL; an empty string must stay an empty string.
    const char* data = value.data() ? value.data() : "";
    check(sqlite3_bind_text64(statement_, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "binding");
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(statement_, index), "binding");
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement must be reset before it can run again; reset() also returns the error code.
    sqlite3_reset(statement_);
    check(rc, "running");
    return false;
}

void SqliteStatement::run() {
    while (step()) {
    }
    // Skipped when step() throws: the statement is already reset then, but its bindings stay until
    // replaced or cleared.
    reset();
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset keeps bindings; clearing them makes a parameter not bound next time NULL
    // instead of the previous value.
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::columnIsNull(int column) const {
    // Ask before reading the column as another type, since SQLite leaves the type undefined after
    // a conversion.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// NULL reads as 0 here; columnIsNull() tells them apart.
std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::columnText(int column) const {
    // Text first, then its length: the documented order; the length covers embedded NUL bytes.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return text ? std::string(text, size) : std::string();
}

void SqliteStatement::check(int rc, std::string_view doing) const {
    if (rc == SQLITE_OK) return;
    sqlite3* db = sqlite3_db_handle(statement_);
    // The connection holds only its latest error, so read it before making another call on it.
    throw SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db), std::string(doing) + " \"" + sql_ + "\"");
}

}  // namespace engine
