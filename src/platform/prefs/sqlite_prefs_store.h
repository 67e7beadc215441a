#pragma once
// Preferences in one SQLite file, written through: every change is committed to disk before the setter
// returns, so killing the game at any moment loses no change it made. Reads come from memory.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/file_lock.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/sqlite_database.h"

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens `file`, creating it and its folders when missing, and holds it (through "<file>-lock" beside
    // the file that symbolic links lead to) until destroyed. An SQLite file that is plainly a damaged store
    // (a damaged header, corrupt content, a negative schema version) is moved aside with one warning and
    // the store starts empty. Throws std::runtime_error naming the path, and leaves the file as it was, for
    // anything else: another copy of the game holding it, a folder or special file (or one where SQLite
    // keeps its -wal, -shm or -journal), a file that is not an SQLite database, another program's
    // database, a later version's file, one holding tables, views, indexes or triggers the game did not
    // make, a file or folder that may not be read and written, a busy or unreadable file (a full disk,
    // when it keeps the file from being opened at all). A full disk under a file that opens is told in one
    // warning, and is the save error until a change lands.
    SqlitePrefsStore(std::filesystem::path file, Log& log);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // $XDG_DATA_HOME/mudtrack/prefs.sqlite3, else $HOME/.local/share/mudtrack/prefs.sqlite3; throws
    // std::runtime_error when neither variable gives a usable folder.
    static std::filesystem::path defaultPath();
    // The file inside a data folder chosen on the command line.
    static std::filesystem::path pathInDataDir(const std::filesystem::path& dataDir);

    using PrefsStore::getInt;
    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PrefsValue> find(std::string_view key) const override;
    std::vector<std::pair<std::string, PrefsValue>> all() const override;
    std::optional<std::string> saveError() const override { return saveError_; }

    // True while some change has not reached the disk (full disk, file removed while running). Such a
    // change was logged as an error, still reads back for this session, and is retried with every write,
    // on its own or with the rest of the action it belongs to.
    bool hasUnsavedChanges() const { return !unsaved_.empty(); }

    const std::filesystem::path& file() const { return file_; }
    // The open connection, for stores that keep their own tables in the same file.
    SqliteDatabase& database() { return db_; }

protected:
    void apply(const PrefsWrites::Changes& changes) override;

private:
    SqliteDatabase open();
    SqliteDatabase openOrReplace();
    SqliteDatabase replaceDamaged(const std::string& reason);
    void warnWhenDiskFull();
    // Keys whose changes reach the file together, or not at all.
    using KeyGroup = std::set<std::string, std::less<>>;
    void save(KeyGroup group);
    void writeUnsaved();
    void writeGroup(const KeyGroup& group);
    void writeRow(const std::string& key);
    void confirmFirstWrite(std::string_view key);

    std::filesystem::path file_;
    Log& log_;
    FileLock lock_;
    MemoryPrefsStore cache_;
    std::vector<KeyGroup> unsaved_;  // changes not in the file yet, each player action a group
    std::optional<std::string> saveError_;
    bool firstWriteConfirmed_ = false;
    SqliteDatabase db_;
    SqliteStatement upsert_;
};

}  // namespace engine
