/*
 * Keeps the values in a sorted map: reads of one key go through lookup, and writes, single or
 * batched, end in set.
 */
#include "platform/prefs/memory_prefs_store.h"

namespace engine {

int MemoryPrefsStore::getInt(std::string_view key, int defaultValue) const {
    const PrefsValue* value = lookup(key);
    // get_if does not convert, so a key holding the string "5" reads as the default here, not as
    // 5.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemoryPrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = lookup(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void MemoryPrefsStore::setInt(std::string_view key, int value) { set(key, value); }

void MemoryPrefsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void MemoryPrefsStore::apply(const PrefsWrites::Changes& changes) {
    for (const auto& [key, value] : changes) set(key, value);
}

std::optional<PrefsValue> MemoryPrefsStore::find(std::string_view key) const {
    const PrefsValue* value = lookup(key);
    if (!value) return std::nullopt;
    return *value;
}

std::vector<std::pair<std::string, PrefsValue>> MemoryPrefsStore::all() const {
    // Copies the entries in the map's key order, so the result is unaffected by later writes.
    return {values_.begin(), values_.end()};
}

void MemoryPrefsStore::set(std::string_view key, PrefsValue value) {
    // Look up first so that overwriting an existing key (the common case) allocates no new key string.
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

// The pointer leads into the map: adding other keys leaves it valid, while setting the same key
// changes the value it shows.
const PrefsValue* MemoryPrefsStore::lookup(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
