#pragma once
// Preferences kept in memory only: for tests, fresh-install sessions of the automation driver, and as the
// read cache of the SQLite store.
#include <map>

#include "platform/prefs/prefs_store.h"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
public:
    using PrefsStore::getInt;
    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PrefsValue> find(std::string_view key) const override;
    std::vector<std::pair<std::string, PrefsValue>> all() const override;
    // Memory is all it promises, and a write to memory does not fail.
    std::optional<std::string> saveError() const override { return std::nullopt; }

    // Stores a value as read from elsewhere (the database), whatever its type.
    void set(std::string_view key, PrefsValue value);
    const PrefsValue* lookup(std::string_view key) const;

protected:
    void apply(const PrefsWrites::Changes& changes) override;

private:
    std::map<std::string, PrefsValue, std::less<>> values_;
};

}  // namespace engine
