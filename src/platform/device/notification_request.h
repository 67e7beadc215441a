#pragma once
// One local notification as the game asks for it: when, what it says, and its small icon.
#include <cstdint>
#include <string>

#include "platform/engine/color.h"

namespace engine {

struct NotificationRequest {
    std::int64_t delaySeconds = 0;
    std::string title;
    std::string message;
    Color smallIconColor;
    int smallIcon = 0;  // the scheduler's icon number
};

}  // namespace engine
