/*
 * Converts local date-times to and from fixed-width ISO text and adds seconds to them with
 * std::chrono's calendar. parse checks the shape first, then the digits, then the calendar, and a
 * failure at any stage ends in reject, so a value it returns has passed valid(). No time zone
 * takes part: plusSeconds counts every day as 86400 seconds, so daylight-saving changes do not
 * shift the result.
 */
#include "platform/device/local_date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::string_view kLayout = "YYYY-MM-DDTHH:MM:SS";

// The range must lie inside the text, which parse ensures by checking the length first. Signs and
// spaces fail as well, since only 0 to 9 pass.
std::optional<int> digitsAt(std::string_view text, std::size_t offset, std::size_t count) {
    int value = 0;
    for (std::size_t i = offset; i < offset + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

[[noreturn]] void reject(std::string_view text, std::string_view problem) {
    throw std::invalid_argument(
        fmt::format("bad local date-time \"{}\": {} (expected {}, e.g. 2026-12-22T10:00:00)", text, problem, kLayout));
}

std::chrono::sys_days toDays(const LocalDateTime& time) {
    return std::chrono::year{time.year} / std::chrono::month{static_cast<unsigned>(time.month)} /
           std::chrono::day{static_cast<unsigned>(time.day)};
}

}  // namespace

LocalDateTime LocalDateTime::parse(std::string_view text) {
    if (text.size() != kLayout.size()) reject(text, "wrong length");
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        // Only separators are compared here; the letters that stand for digits are left to
        // digitsAt. The reported position counts from 1, so a wrong character at index 4 is
        // position 5.
        bool separator = kLayout[i] == '-' || kLayout[i] == 'T' || kLayout[i] == ':';
        if (separator && text[i] != kLayout[i]) reject(text, fmt::format("expected '{}' at position {}", kLayout[i], i + 1));
    }
    auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) reject(text, "a field is not a number");
    LocalDateTime result{*year, *month, *day, *hour, *minute, *second};
    // valid() covers the month too; testing it first gives a more exact message.
    if (result.month < 1 || result.month > 12) reject(text, "month must be 01 to 12");
    if (!result.valid()) reject(text, "no such day or time");
    return result;
}

std::string LocalDateTime::format() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

LocalDateTime LocalDateTime::plusSeconds(std::int64_t seconds) const {
    using namespace std::chrono;
    const sys_seconds start = toDays(*this) + hours{hour} + minutes{minute} + std::chrono::seconds{second};
    const sys_seconds end = start + std::chrono::seconds{seconds};
    // floor rounds to the earlier day even before 1970, so the time of day left over is not
    // negative: 2026-01-01T00:00:00 plus -1 lands on 2025-12-31 with 86399 seconds, which is
    // 23:59:59.
    const sys_days endDay = floor<days>(end);
    const year_month_day date{endDay};
    const hh_mm_ss<std::chrono::seconds> clock{end - endDay};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

bool LocalDateTime::valid() const {
    using namespace std::chrono;
    // These ranges come before the casts to unsigned below, so a negative month or day does not
    // reach them. date.ok() then rejects days the month lacks, such as 30 February.
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace engine
