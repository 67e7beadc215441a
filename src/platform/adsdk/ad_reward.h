#pragma once
// What the primary network says a rewarded ad is worth; games are free to grant something else.
#include <string>

namespace engine {

struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace engine
