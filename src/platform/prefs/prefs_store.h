#pragma once
// The game's persistent key-value store: 32-bit ints and strings by case-sensitive key, one value per key.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_value.h"
#include "platform/prefs/prefs_writes.h"

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A key that is absent or holds a value of the other type reads as the default.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

    // Writing replaces whatever the key held, whatever its type.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // An action that changes several keys writes them through `action`'s PrefsWrites; they reach the store
    // together once it returns, so that a save holds the whole action or none of it. When `action`
    // throws, nothing is written.
    void batch(const std::function<void(PrefsWrites&)>& action) {
        PrefsWrites writes(*this);
        action(writes);
        if (!writes.changes().empty()) apply(writes.changes());
    }

    // For tools and the automation driver, which need to see types and every key.
    virtual std::optional<PrefsValue> find(std::string_view key) const = 0;
    virtual std::vector<std::pair<std::string, PrefsValue>> all() const = 0;  // sorted by key
    // Why some change has not reached lasting storage (it still reads back for this session), in words
    // for the player ("disk full"), or nothing once every change has.
    virtual std::optional<std::string> saveError() const = 0;

protected:
    // Stores every change at once: one commit for a store that keeps them.
    virtual void apply(const PrefsWrites::Changes& changes) = 0;

    PrefsStore() = default;
    PrefsStore(const PrefsStore&) = default;
    PrefsStore& operator=(const PrefsStore&) = default;
};

}  // namespace engine
