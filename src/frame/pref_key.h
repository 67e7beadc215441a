#pragma once
// One preference of the game: its name in the store, its type (int, or std::string_view for a string read
// back as a std::string) and the value its readers take while it is absent. Reads and writes go to the
// store itself or to the PrefsWrites of one action.
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <typename T>
struct PrefKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::string_view>, "the store keeps ints and strings");
    using Value = std::conditional_t<std::is_same_v<T, int>, int, std::string>;

    std::string_view name;
    T fallback;

    template <typename Store>
    Value get(const Store& store) const {
        return get(store, fallback);
    }
    // For the one reader that takes another value while the key is absent.
    template <typename Store>
    Value get(const Store& store, T readerDefault) const {
        if constexpr (std::is_same_v<T, int>) {
            return store.getInt(name, readerDefault);
        } else {
            return store.getString(name, readerDefault);
        }
    }
    template <typename Store>
    void set(Store& store, T value) const {
        if constexpr (std::is_same_v<T, int>) {
            store.setInt(name, value);
        } else {
            store.setString(name, value);
        }
    }
    template <typename Store>
    bool stored(const Store& store) const {
        return store.find(name).has_value();
    }
};

}  // namespace game
