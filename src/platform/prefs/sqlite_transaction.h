#pragma once
// A write transaction that rolls back unless committed, so a failed write leaves the file as it was.
namespace engine {

class SqliteDatabase;

class SqliteTransaction {
public:
    // Takes the write lock at once (BEGIN IMMEDIATE), so a busy file fails here rather than mid-write.
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Returns once the transaction is on disk (with synchronous=FULL); throws SqliteError otherwise.
    void commit();

private:
    SqliteDatabase& database_;
    bool open_ = true;
};

}  // namespace engine
