/*
 * Writes an error out for logs; the number is the code's place in the enum.
 */
#include "platform/adsdk/ad_error.h"

namespace engine {

std::string AdError::toString() const {
    return std::string(kCodeNames.name(code_)) + " (code " + std::to_string(static_cast<int>(code_)) + "): " + message_;
}

}  // namespace engine
