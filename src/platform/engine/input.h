#pragma once
// The player's input as scripts read it: keys that went down or up this frame, keys held, and the
// virtual axes ("Horizontal", "Vertical") in -1..1. The window or the automation driver feeds it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    // The key goes down at the start of the next frame and stays down until released.
    void press(std::string key);
    void release(std::string key);
    // Down in the next frame and up in the one after, as a quick tap.
    void tap(std::string key);

    bool keyDown(std::string_view key) const { return downThisFrame_.contains(std::string(key)); }
    bool keyUp(std::string_view key) const { return upThisFrame_.contains(std::string(key)); }
    bool key(std::string_view key) const { return held_.contains(std::string(key)); }
    // Every key that went down, or came up, this frame: what a recording of the player's hands keeps.
    const std::set<std::string, std::less<>>& keysDownThisFrame() const { return downThisFrame_; }
    const std::set<std::string, std::less<>>& keysUpThisFrame() const { return upThisFrame_; }

    void setAxis(std::string name, float value);
    float axis(std::string_view name) const;

    // Called by the frame loop at the start of each frame.
    void beginFrame();

private:
    struct Change {
        std::string key;
        bool down;
    };
    std::vector<Change> queued_;
    std::vector<std::string> tapsToRelease_;
    std::set<std::string, std::less<>> held_, downThisFrame_, upThisFrame_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
