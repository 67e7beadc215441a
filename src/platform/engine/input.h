#pragma once
// The player's input as scripts read it: keys that went down or up this frame, keys held, the virtual axes
// ("Horizontal", "Vertical") in -1..1, and named actions that stand for whatever keys or gamepad inputs the
// player bound to them (see ActionMap). The window or the automation driver feeds it.
//
// An axis is what was set on it plus the actions bound to its two ends, clamped: keys and a stick agreeing
// give full travel, and an input at rest never holds another back.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/action_map.h"

namespace engine {

class Input {
public:
    // An analog input at least this far counts as held, like a key.
    static constexpr float kHeldTravel = 0.5f;

    // The key goes down at the start of the next frame and stays down until released.
    void press(std::string key);
    void release(std::string key);
    // Down in the next frame and up in the one after, as a quick tap.
    void tap(std::string key);
    // An input with travel, such as a gamepad's trigger, at 0..1 from now on; past kHeldTravel it is also a
    // key of that name, from the next frame.
    void setAnalog(std::string input, float travel);

    bool keyDown(std::string_view key) const { return downThisFrame_.contains(key); }
    bool keyUp(std::string_view key) const { return upThisFrame_.contains(key); }
    bool key(std::string_view key) const { return held_.contains(key); }
    // The keys pressed since the last frame began, which go down in the next one.
    std::vector<std::string> pressesQueued() const;
    // The keys (and analog inputs) that went down this frame.
    const std::set<std::string, std::less<>>& keysDown() const { return downThisFrame_; }

    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }
    // As the keys above, for an action: any of its inputs.
    bool actionDown(std::string_view action) const;
    bool actionUp(std::string_view action) const;
    bool action(std::string_view action) const;
    // 0..1: how far the action's inputs go, the furthest of them (a key is all the way or not at all).
    float strength(std::string_view action) const;

    void setAxis(std::string name, float value);
    float axis(std::string_view name) const;
    // From now on the two actions move `axis` towards -1 and 1.
    void bindAxis(std::string axis, std::string negative, std::string positive);

    // Called by the frame loop at the start of each frame.
    void beginFrame();

private:
    struct Change {
        std::string key;
        bool down;
    };
    void applyAnalogKeys();
    void updateActions();

    std::vector<Change> queued_;
    std::vector<std::string> tapsToRelease_;
    std::set<std::string, std::less<>> held_, downThisFrame_, upThisFrame_;
    std::map<std::string, float, std::less<>> axes_, analog_;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> axisActions_;
    ActionMap actions_;
    std::set<std::string, std::less<>> heldActions_, actionsDown_, actionsUp_;
};

}  // namespace engine
