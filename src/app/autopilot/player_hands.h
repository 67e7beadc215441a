#pragma once
// A player's hands on the game from outside the frame, the way the window's keyboard reaches it: the
// virtual axes held at a value, keys that go down (their on-screen button answers at once) and come up
// again. Used before each frame by the autopilot and by a replay played back.
#include <string>
#include <vector>

namespace app {

class GameApp;

class PlayerHands {
public:
    explicit PlayerHands(GameApp& app) : app_(app) {}

    void hold(float horizontal, float vertical);
    void press(const std::string& key);
    void release(const std::string& key);
    // Down in the next frame and up in the one after.
    void tap(const std::string& key);
    // Call once before each frame: lets go of the keys tapped before the last one.
    void beforeFrame();

private:
    GameApp& app_;
    std::vector<std::string> tapped_;
};

}  // namespace app
