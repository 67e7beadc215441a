#pragma once
// A prepared SQLite statement with bound parameters, so values (keys included) never become SQL text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    SqliteStatement(sqlite3_stmt* statement, std::string sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in "?1". Text is copied, so the argument may die at once.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view value);
    SqliteStatement& bindNull(int index);

    // True while a row is ready to read; false once the statement is done.
    bool step();
    // Steps to the end, then resets the statement and its parameters for the next use.
    void run();
    void reset();

    bool columnIsNull(int column) const;
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

private:
    void check(int rc, std::string_view doing) const;

    sqlite3_stmt* statement_;
    std::string sql_;
};

}  // namespace engine
