#pragma once
// One read-write connection to an SQLite file, shared by the stores that keep their tables in it
// (preferences, pending reminders). Keeps SQLite's own header out of the game.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/sqlite_statement.h"

struct sqlite3;

namespace engine {

// The files SQLite keeps beside a database ("<file>-wal" and so on) while it is open or was left mid-write.
inline constexpr std::array<std::string_view, 3> kSqliteCompanionSuffixes{"-wal", "-shm", "-journal"};

class SqliteDatabase {
public:
    // Opens the file for reading and writing, creating it when missing; throws SqliteError.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&&) = delete;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one or more statements whose rows, if any, are not needed.
    void exec(const std::string& sql);
    SqliteStatement prepare(std::string_view sql);

    // True once the file has been renamed or deleted under us: SQLite would go on writing to the orphan
    // in WAL mode, and the write would be lost.
    bool hasMoved() const;

    const std::filesystem::path& file() const { return file_; }

private:
    sqlite3* db_;
    std::filesystem::path file_;
};

}  // namespace engine
