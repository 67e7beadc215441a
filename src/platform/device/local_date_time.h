#pragma once
// A wall-clock date and time on the player's device, without a time zone: what reminders and daily
// rewards are scheduled against. Written as ISO text, "2026-12-22T10:00:00".
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Throws std::invalid_argument naming the text and what is wrong with it.
    static LocalDateTime parse(std::string_view text);
    std::string format() const;

    // Calendar arithmetic: crosses midnight, month and year ends, leap days included. Negative goes back.
    LocalDateTime plusSeconds(std::int64_t seconds) const;

    // Whether every field is in range for its calendar (the 29th of February only in leap years).
    bool valid() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace engine
