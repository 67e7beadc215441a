/*
 * Answers with the stored manual time when there is one and with the system clock otherwise. A
 * manual time stands still between calls.
 */
#include "platform/device/local_clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

LocalDateTime deviceTime() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second (tm_sec 60) is shown as the last second of its minute.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace

LocalDateTime LocalClock::now() const { return manualTime_ ? *manualTime_ : deviceTime(); }

void LocalClock::setManual(const LocalDateTime& time) {
    // The fields can be filled in directly, so they are checked here; the text overload gets the
    // same check from parse.
    if (!time.valid()) throw std::invalid_argument("bad local date-time \"" + time.format() + "\": no such day or time");
    manualTime_ = time;
}

void LocalClock::setManual(std::string_view isoText) { manualTime_ = LocalDateTime::parse(isoText); }

// now() is read before the result is stored, so calls add up: a manual 10:00:00 advanced twice by
// 3600 gives 12:00:00.
void LocalClock::advanceSeconds(std::int64_t seconds) { manualTime_ = now().plusSeconds(seconds); }

}  // namespace engine
