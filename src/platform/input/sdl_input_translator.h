#pragma once
// Turns the window's SDL events into the player's input: keys and gamepad buttons by name, and the pads'
// sticks and triggers as analog inputs, for the engine's Input (whose actions the player binds to them, see
// InputNames), and the mouse or one finger as the UI's pointer. A key or button also clicks the on-screen
// button bound to it. The device's back key (Escape, or a gamepad's Back button) is "Escape". While a menu
// has the focus, A (or Start) is also "Return", B "Escape" and the d-pad the arrow keys, and the left stick
// walks the menu's focus.
// Hand it every event the window pumps (WindowEvents::onEvent).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

union SDL_Event;

namespace engine {

class Input;
class Log;
class UiSystem;

class SdlInputTranslator {
public:
    // Stick and trigger travel that counts as none, so that a pad at rest does not steer; past it the
    // axis rises from 0 again, so there is no jump at the edge.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.1f;

    // Starts SDL's game controller support, so that pads plugged in before or after are found. Without it
    // (one warning says why) the keyboard, the mouse and touch still work.
    SdlInputTranslator(Input& input, UiSystem& ui, Log& log);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void handle(const SDL_Event& event);

private:
    struct Gamepad;

    void onKey(const SDL_Event& event);
    void onMouse(const SDL_Event& event);
    void onFinger(const SDL_Event& event);
    void onWindow(const SDL_Event& event);
    void onPadAdded(const SDL_Event& event);
    void onPadRemoved(const SDL_Event& event);
    void onPadAxis(const SDL_Event& event);
    void onPadButton(const SDL_Event& event);
    // The left stick also walks a menu's focus, one step per push.
    void stepFocus(Gamepad& moved);

    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    Gamepad& pad(std::int32_t id);
    void releaseEverything();
    void updateAnalog();

    Input& input_;
    UiSystem& ui_;
    Log& log_;
    bool controllersStarted_ = false;
    std::set<std::string> heldKeys_;
    std::map<std::int32_t, std::unique_ptr<Gamepad>> pads_;
    std::optional<std::pair<std::int64_t, std::int64_t>> finger_;  // touch device and finger of the pointer
};

}  // namespace engine
