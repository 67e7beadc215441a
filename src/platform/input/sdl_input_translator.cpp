#include "platform/input/sdl_input_translator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/ui/nav_direction.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

constexpr const char* kBackKey = "Escape";

// SDL's own key names ("Space", "Return", "F11", "A", "Left Shift") without their spaces, so that every
// name is one word.
std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::erase(name, ' ');
    return name;
}

float outsideDeadZone(float value, float deadZone) {
    const float travel = std::abs(value);
    if (travel <= deadZone) return 0;
    return std::copysign((std::min(travel, 1.0f) - deadZone) / (1 - deadZone), value);
}

// Back is the device's back key; every other button is a pad input of its own name (see InputNames),
// which the player binds to actions.
const char* padInputName(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_BACK: return kBackKey;
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        case SDL_CONTROLLER_BUTTON_X: return "PadX";
        case SDL_CONTROLLER_BUTTON_Y: return "PadY";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadDPadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDPadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadDPadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadDPadRight";
        case SDL_CONTROLLER_BUTTON_START: return "PadStart";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "PadLeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "PadRightStick";
        default: return nullptr;
    }
}

// While a menu has the focus, A confirms and B goes back, as on every console; Start confirms too; the
// d-pad is the arrow keys.
const char* padMenuKeyName(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: return "Return";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return kBackKey;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        default: return nullptr;
    }
}

// Stick travel that steps the menu focus once, and the travel back under which it may step again.
constexpr float kStickStep = 0.6f;
constexpr float kStickRearm = 0.3f;

}  // namespace

struct SdlInputTranslator::Gamepad {
    SDL_GameController* controller = nullptr;  // null for a pad heard of only through its events
    // Stick axes as SDL gives them (y grows downwards) and triggers, each -1..1.
    std::map<std::uint8_t, float> axes;
    std::set<std::string> held;  // the input names of its pressed buttons, and the menu keys they stand for
    bool stickStepped = false;   // the stick moved the menu focus and has not come back to rest yet

    Gamepad() = default;
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    ~Gamepad() {
        if (controller) SDL_GameControllerClose(controller);
    }
};

SdlInputTranslator::SdlInputTranslator(Input& input, UiSystem& ui, Log& log) : input_(input), ui_(ui), log_(log) {
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_)
        log_.warning(std::string("gamepads are off: SDL could not start its game controller support (") +
                     SDL_GetError() + ")");
}

SdlInputTranslator::~SdlInputTranslator() {
    pads_.clear();  // closes the controllers before their subsystem stops
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: onKey(event); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: onMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: onFinger(event); break;
        case SDL_WINDOWEVENT: onWindow(event); break;
        case SDL_CONTROLLERDEVICEADDED: onPadAdded(event); break;
        case SDL_CONTROLLERDEVICEREMOVED: onPadRemoved(event); break;
        case SDL_CONTROLLERAXISMOTION: onPadAxis(event); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: onPadButton(event); break;
        default: break;
    }
}

void SdlInputTranslator::onKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    if (key.repeat) return;  // a held key is held, not pressed again: a button must not click on repeat
    const bool down = key.type == SDL_KEYDOWN;
    const std::string name = keyName(key.keysym.sym);
    if (name.empty()) return;
    if (down)
        keyDown(name);
    else
        keyUp(name);
}

void SdlInputTranslator::onMouse(const SDL_Event& event) {
    // SDL also reports a finger as the mouse; the finger is handled as itself.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            ui_.pointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const Vec2 point{static_cast<float>(button.x), static_cast<float>(button.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN)
        ui_.pointerDown(point);
    else
        ui_.pointerUp(point);
}

void SdlInputTranslator::onFinger(const SDL_Event& event) {
    // The UI has one pointer: the first finger down is it until lifted, and other fingers are ignored.
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const std::pair<std::int64_t, std::int64_t> finger{touch.touchId, touch.fingerId};
    if (event.type == SDL_FINGERDOWN && !finger_) finger_ = finger;
    if (finger_ != finger) return;
    const Vec2 screen = ui_.screenSize();
    const Vec2 point{touch.x * screen.x, touch.y * screen.y};  // SDL gives fingers in 0..1 of the window
    if (event.type == SDL_FINGERDOWN) {
        ui_.pointerDown(point);
    } else if (event.type == SDL_FINGERMOTION) {
        ui_.pointerMove(point);
    } else {
        ui_.pointerUp(point);
        finger_.reset();
    }
}

void SdlInputTranslator::onWindow(const SDL_Event& event) {
    const SDL_WindowEvent& window = event.window;
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window.data1 > 0 && window.data2 > 0) {
        // A minimised window may report no size at all; the UI keeps the last real one.
        ui_.setScreenSize({static_cast<float>(window.data1), static_cast<float>(window.data2)});
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key releases go to the window that has the focus now, so whatever is held would stay held.
        releaseEverything();
    }
}

void SdlInputTranslator::onPadAdded(const SDL_Event& event) {
    const int deviceIndex = event.cdevice.which;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log_.warning("gamepad " + std::to_string(deviceIndex) + " could not be opened (" + SDL_GetError() + ")");
        return;
    }
    const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Gamepad& opened = pad(id);
    if (opened.controller) {
        SDL_GameControllerClose(controller);  // told twice of the same pad
        return;
    }
    opened.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    log_.info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlInputTranslator::onPadRemoved(const SDL_Event& event) {
    auto it = pads_.find(event.cdevice.which);
    if (it == pads_.end()) return;
    const std::set<std::string> held = std::move(it->second->held);
    pads_.erase(it);
    for (const std::string& name : held) keyUp(name);
    updateAnalog();  // a pad pulled out mid-turn must not keep steering
}

void SdlInputTranslator::onPadAxis(const SDL_Event& event) {
    const SDL_ControllerAxisEvent& motion = event.caxis;
    Gamepad& moved = pad(motion.which);
    moved.axes[motion.axis] = std::clamp(static_cast<float>(motion.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
    stepFocus(moved);
    updateAnalog();
}

void SdlInputTranslator::stepFocus(Gamepad& moved) {
    const float x = moved.axes[SDL_CONTROLLER_AXIS_LEFTX], y = moved.axes[SDL_CONTROLLER_AXIS_LEFTY];
    const float travel = std::max(std::abs(x), std::abs(y));
    if (travel < kStickRearm) moved.stickStepped = false;
    if (moved.stickStepped || travel < kStickStep) return;
    moved.stickStepped = true;
    if (std::abs(x) >= std::abs(y))
        ui_.navigate(x > 0 ? NavDirection::Right : NavDirection::Left);
    else
        ui_.navigate(y > 0 ? NavDirection::Down : NavDirection::Up);
}

void SdlInputTranslator::onPadButton(const SDL_Event& event) {
    const SDL_ControllerButtonEvent& button = event.cbutton;
    const char* name = padInputName(button.button);
    if (!name) return;
    Gamepad& pressed = pad(button.which);
    const bool down = button.state == SDL_PRESSED;
    // A release lets go of whatever its press held, even if a menu came or went in between.
    const char* menuName = padMenuKeyName(button.button);
    if (!down) {
        for (const char* held : {name, menuName})
            if (held && pressed.held.erase(held)) keyUp(held);
        return;
    }
    if (pressed.held.contains(name)) return;
    pressed.held.insert(name);
    // Over a menu the button is also the menu's key, which the menu hears; the button itself is still held
    // under its own name, so that a menu can bind it.
    if (menuName && ui_.hasFocusScope() && menuName != std::string_view(name)) {
        heldKeys_.insert(name);
        input_.press(name);
        pressed.held.insert(menuName);
        name = menuName;
    }
    keyDown(name);
}

void SdlInputTranslator::keyDown(const std::string& name) {
    heldKeys_.insert(name);
    input_.press(name);
    ui_.pressKey(name);
}

void SdlInputTranslator::keyUp(const std::string& name) {
    heldKeys_.erase(name);
    input_.release(name);
}

SdlInputTranslator::Gamepad& SdlInputTranslator::pad(std::int32_t id) {
    std::unique_ptr<Gamepad>& slot = pads_[id];
    if (!slot) slot = std::make_unique<Gamepad>();
    return *slot;
}

void SdlInputTranslator::releaseEverything() {
    for (const std::string& name : heldKeys_) input_.release(name);
    heldKeys_.clear();
    // SDL keeps a pad's events from a window without the focus too, so its sticks would stay where they were.
    for (auto& [id, held] : pads_) {
        held->held.clear();
        held->axes.clear();
    }
    updateAnalog();
}

void SdlInputTranslator::updateAnalog() {
    struct Travel {
        const char* input;
        std::uint8_t axis;
        float sign;  // which end of the axis is the input's travel
        float deadZone;
    };
    static constexpr Travel kTravels[] = {
        {"PadLeftStickLeft", SDL_CONTROLLER_AXIS_LEFTX, -1, kStickDeadZone},
        {"PadLeftStickRight", SDL_CONTROLLER_AXIS_LEFTX, 1, kStickDeadZone},
        {"PadLeftStickUp", SDL_CONTROLLER_AXIS_LEFTY, -1, kStickDeadZone},
        {"PadLeftStickDown", SDL_CONTROLLER_AXIS_LEFTY, 1, kStickDeadZone},
        {"PadRightStickLeft", SDL_CONTROLLER_AXIS_RIGHTX, -1, kStickDeadZone},
        {"PadRightStickRight", SDL_CONTROLLER_AXIS_RIGHTX, 1, kStickDeadZone},
        {"PadRightStickUp", SDL_CONTROLLER_AXIS_RIGHTY, -1, kStickDeadZone},
        {"PadRightStickDown", SDL_CONTROLLER_AXIS_RIGHTY, 1, kStickDeadZone},
        {"PadLeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, kTriggerDeadZone},
        {"PadRightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, kTriggerDeadZone},
    };
    // The furthest pad counts, so that a second pad at rest never holds the first back.
    for (const Travel& travel : kTravels) {
        float most = 0;
        for (const auto& [id, each] : pads_) {
            auto it = each->axes.find(travel.axis);
            if (it != each->axes.end()) most = std::max(most, outsideDeadZone(std::max(0.0f, it->second * travel.sign), travel.deadZone));
        }
        input_.setAnalog(travel.input, most);
    }
}

}  // namespace engine
