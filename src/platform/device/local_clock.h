#pragma once
// Where the game reads the local date and time: the device's clock, or a manual one that moves only when
// told, for tests and the automation driver (skipping to tomorrow to fire a reminder).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/device/local_date_time.h"

namespace engine {

class LocalClock {
public:
    LocalDateTime now() const;

    bool isManual() const { return manualTime_.has_value(); }
    // Throws std::invalid_argument for a time that does not exist, or text that is not ISO local time.
    void setManual(const LocalDateTime& time);
    void setManual(std::string_view isoText);
    // Advancing the device's clock first freezes it at the current device time.
    void advanceSeconds(std::int64_t seconds);
    void advanceHours(int hours) { advanceSeconds(std::int64_t{hours} * 3600); }
    void useDeviceTime() { manualTime_.reset(); }

private:
    std::optional<LocalDateTime> manualTime_;
};

}  // namespace engine
