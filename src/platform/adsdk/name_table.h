#pragma once
// The names an enumeration goes by on the outside (the automation driver, logs), both ways, with the
// list of accepted names for error messages.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class E, std::size_t N>
struct NameTable {
    std::array<std::pair<E, std::string_view>, N> entries;

    constexpr std::string_view name(E value) const {
        for (const auto& [entry, text] : entries)
            if (entry == value) return text;
        return "?";
    }

    constexpr std::optional<E> parse(std::string_view text) const {
        for (const auto& [entry, name] : entries)
            if (name == text) return entry;
        return std::nullopt;
    }

    // "a, b or c".
    std::string choices() const {
        std::string out;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out += i + 1 == N ? " or " : ", ";
            out += entries[i].second;
        }
        return out;
    }
};

}  // namespace engine
