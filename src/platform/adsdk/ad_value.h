#pragma once
// The revenue the primary network reports for an impression: a currency and an amount in millionths.
#include <cstdint>
#include <string>

namespace engine {

struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

}  // namespace engine
