/*
 * Turns queued key changes and analog travel into the per-frame sets that scripts query. Presses,
 * releases and taps only join a queue; beginFrame applies it in order, then lets analog inputs act
 * as keys, and derives the actions last because they read the finished held set. Travel and axis
 * values, by contrast, are visible to strength and axis as soon as they are set.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tested before clamping, since clamp would let NaN through.
float finiteIn(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f; }

}  // namespace

void Input::press(std::string key) { queued_.push_back({std::move(key), true}); }

void Input::release(std::string key) { queued_.push_back({std::move(key), false}); }

void Input::tap(std::string key) {
    queued_.push_back({key, true});
    tapsToRelease_.push_back(std::move(key));
}

std::vector<std::string> Input::pressesQueued() const {
    std::vector<std::string> keys;
    for (const Change& change : queued_)
        if (change.down) keys.push_back(change.key);
    return keys;
}

void Input::setAnalog(std::string input, float travel) { analog_[std::move(input)] = finiteIn(travel, 0, 1); }

// A name with no binding is read as a key name, here and in the two methods below.
bool Input::actionDown(std::string_view action) const {
    return actions_.isBound(action) ? actionsDown_.contains(action) : keyDown(action);
}

bool Input::actionUp(std::string_view action) const {
    return actions_.isBound(action) ? actionsUp_.contains(action) : keyUp(action);
}

bool Input::action(std::string_view action) const {
    return actions_.isBound(action) ? heldActions_.contains(action) : key(action);
}

// A trigger at 0.3 alone gives 0.3, though it is not yet held as a key; add a held key and the
// result is 1.
float Input::strength(std::string_view action) const {
    float most = 0;
    for (const std::string& input : actions_.inputsOf(action)) {
        // An analog input is as far as it goes, even past the travel that makes it a key.
        auto it = analog_.find(input);
        most = std::max(most, it != analog_.end() ? it->second : key(input) ? 1.0f : 0.0f);
    }
    return most;
}

void Input::setAxis(std::string name, float value) { axes_[std::move(name)] = finiteIn(value, -1, 1); }

// A set value of -0.25 with the positive action fully held gives 0.75. Both ends held equally
// cancel out.
float Input::axis(std::string_view name) const {
    auto set = axes_.find(name);
    float value = set == axes_.end() ? 0.0f : set->second;
    if (auto ends = axisActions_.find(name); ends != axisActions_.end())
        value += strength(ends->second.second) - strength(ends->second.first);
    return std::clamp(value, -1.0f, 1.0f);
}

void Input::bindAxis(std::string axis, std::string negative, std::string positive) {
    axisActions_[std::move(axis)] = {std::move(negative), std::move(positive)};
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
        // Only real changes count: pressing a held key again, or releasing one that is up, marks
        // nothing. A press and release in the same batch mark both down and up, and leave the key
        // not held.
        if (change.down && !held_.contains(change.key)) {
            held_.insert(change.key);
            downThisFrame_.insert(change.key);
        } else if (!change.down && held_.erase(change.key)) {
            upThisFrame_.insert(change.key);
        }
    }
    // Queued after this frame's changes were applied, so a tapped key goes down in this frame and
    // up in the next.
    for (auto& key : releasing) queued_.push_back({std::move(key), false});
    applyAnalogKeys();
    updateActions();
}

// Edges come from crossing kHeldTravel: 0.4 to 0.6 marks down, 0.6 to 0.8 marks nothing. For an
// input with recorded travel, the travel overrides queued changes of the same name.
void Input::applyAnalogKeys() {
    for (const auto& [input, travel] : analog_) {
        const bool held = travel >= kHeldTravel;
        if (held == held_.contains(input)) continue;
        if (held) {
            held_.insert(input);
            downThisFrame_.insert(input);
        } else {
            held_.erase(input);
            upThisFrame_.insert(input);
        }
    }
}

// Compares with the previous frame's heldActions_, which is therefore replaced only at the end.
// Pressing a second input of an action already held gives no new down.
void Input::updateActions() {
    actionsDown_.clear();
    actionsUp_.clear();
    std::set<std::string, std::less<>> held;
    for (const std::string& name : actions_.actions()) {
        const bool down = std::ranges::any_of(actions_.inputsOf(name), [this](const std::string& in) { return key(in); });
        if (down) held.insert(name);
        if (down && !heldActions_.contains(name)) actionsDown_.insert(name);
        if (!down && heldActions_.contains(name)) actionsUp_.insert(name);
    }
    heldActions_ = std::move(held);
}

}  // namespace engine
