/*
 * Answers from one fixed table, so a kind added to the props needs its own entry here to keep more
 * than the fallback distance.
 */
#include "gameplay/content/prop_footprint.h"

#include <functional>
#include <map>

namespace game {

float PropFootprint::radius(const std::string& kind) {
    static const std::map<std::string, float, std::less<>> kRadius{
        {"pine", 2.5f}, {"tree", 3},       {"bush", 1.5f},       {"rock", 1.5f},      {"boulder", 3.5f},
        {"fence", 8},   {"barn", 10},      {"hut", 4},           {"tyre_stack", 1.6f}, {"hay_bale", 1.2f},
        {"grandstand", 17}, {"flag", 1},   {"sign", 1.5f},
    };
    // Looked up with find, so an unknown kind adds nothing.
    auto found = kRadius.find(kind);
    return found == kRadius.end() ? 1 : found->second;
}

}  // namespace game
