#pragma once
// The writes of one player action (a purchase, a completed level), held back until the action is whole so
// that the store commits them together. Reads see the action's own writes before the store's values.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_value.h"

namespace engine {

class PrefsStore;

class PrefsWrites {
public:
    using Changes = std::map<std::string, PrefsValue, std::less<>>;

    explicit PrefsWrites(const PrefsStore& store) : store_(store) {}

    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setInt(std::string_view key, int value) { changes_.insert_or_assign(std::string(key), value); }
    void setString(std::string_view key, std::string_view value) {
        changes_.insert_or_assign(std::string(key), std::string(value));
    }

    const Changes& changes() const { return changes_; }

private:
    const PrefsStore& store_;
    Changes changes_;
};

}  // namespace engine
