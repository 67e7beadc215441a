/*
 * Holds the index of the current quality level and, when it changes, tells the listeners in the
 * order they were added.
 */
#include "platform/device/quality_levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

QualityLevels::QualityLevels(Log& log, std::vector<std::string> names)
    : log_(log), names_(std::move(names)), level_(static_cast<int>(names_.size()) - 1) {
    // level_ is already set by now: three names give 2, an empty list gives -1, which this throw
    // keeps from being used as an index.
    if (names_.empty()) throw std::invalid_argument("QualityLevels needs at least one level name");
}

bool QualityLevels::setLevel(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size())) {
        log_.warning(fmt::format("quality level {} does not exist (there are {}, numbered from 0); keeping {} ({})",
                                 index, names_.size(), level_, levelName()));
        return false;
    }
    if (index == level_) return true;
    // Stored before the listeners run, so one that calls level() sees the new value.
    level_ = index;
    // A copy, so a listener may add or remove listeners while it is told.
    auto listeners = listeners_;
    // A listener removed during this round is still told, and one added has to wait for the next
    // change.
    for (auto& entry : listeners) entry.second(level_);
    return true;
}

int QualityLevels::addListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void QualityLevels::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
