#include "platform/prefs/sqlite_transaction.h"

#include "platform/prefs/sqlite_database.h"
#include "platform/prefs/sqlite_error.h"

namespace engine {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database) {
    database_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!open_) return;
    try {
        database_.exec("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite rolls back by itself after some errors (a full disk, for one); nothing is left to undo.
    }
}

void SqliteTransaction::commit() {
    database_.exec("COMMIT");
    open_ = false;
}

}  // namespace engine
