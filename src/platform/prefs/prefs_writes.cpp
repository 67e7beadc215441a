/*
 * Answers reads in the middle of an action, going to the store only for keys with no pending
 * change.
 */
#include "platform/prefs/prefs_writes.h"

#include "platform/prefs/prefs_store.h"

namespace engine {

int PrefsWrites::getInt(std::string_view key, int defaultValue) const {
    auto it = changes_.find(key);
    if (it == changes_.end()) return store_.getInt(key, defaultValue);
    // A pending string gives the default without asking the store, because it will replace
    // whatever int the store holds.
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string PrefsWrites::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = changes_.find(key);
    if (it == changes_.end()) return store_.getString(key, defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

}  // namespace engine
