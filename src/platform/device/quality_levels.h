#pragma once
// The graphics quality levels the player can pick, the current one, and who to tell when it changes
// (the renderer, which reacts at once).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

class QualityLevels {
public:
    using Listener = std::function<void(int level)>;

    // Starts at the highest level. Throws std::invalid_argument for an empty list.
    explicit QualityLevels(Log& log, std::vector<std::string> names = {"Low", "Medium", "High"});

    const std::vector<std::string>& names() const { return names_; }
    int level() const { return level_; }
    const std::string& levelName() const { return names_[static_cast<std::size_t>(level_)]; }

    // An index outside the list is refused with a warning and the level stays; returns whether it was taken.
    bool setLevel(int index);

    // Listeners hear each change, not each call. The id removes the listener again.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    Log& log_;
    std::vector<std::string> names_;
    int level_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace engine
