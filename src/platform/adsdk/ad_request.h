#pragma once
// What the game sends with every load of the primary network: targeting keywords.
#include <string>
#include <vector>

namespace engine {

struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace engine
