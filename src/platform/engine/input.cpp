#include "platform/engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::press(std::string key) { queued_.push_back({std::move(key), true}); }

void Input::release(std::string key) { queued_.push_back({std::move(key), false}); }

void Input::tap(std::string key) {
    queued_.push_back({key, true});
    tapsToRelease_.push_back(std::move(key));
}

void Input::setAxis(std::string name, float value) {
    axes_[std::move(name)] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    // Taps pressed last frame are released now, before this frame's new presses.
    std::vector<std::string> releasing;
    releasing.swap(tapsToRelease_);
    std::vector<Change> changes;
    changes.swap(queued_);
    for (auto& change : changes) {
        if (change.down && !held_.contains(change.key)) {
            held_.insert(change.key);
            downThisFrame_.insert(change.key);
        } else if (!change.down && held_.erase(change.key)) {
            upThisFrame_.insert(change.key);
        }
    }
    for (auto& key : releasing) queued_.push_back({std::move(key), false});
}

}  // namespace engine
