#pragma once
// A local notification that is scheduled and not yet delivered, with the local date-time it is due at.
#include <cstdint>
#include <string>

#include "platform/device/local_date_time.h"
#include "platform/engine/color.h"

namespace engine {

struct PendingNotification {
    std::int64_t delaySeconds = 0;
    LocalDateTime due;
    std::string title;
    std::string message;
    Color color;  // of the small icon
    int smallIcon = 0;
    std::string largeIcon;

    bool operator==(const PendingNotification&) const = default;
};

}  // namespace engine
