#pragma once
// The names of the inputs a player may bind to an action: keyboard keys as Input names them ("A", "Space",
// "LeftShift", "Keypad8") and gamepad inputs ("PadA", "PadDPadUp", "PadRightTrigger", "PadLeftStickLeft").
// Escape is the back key and F11 the full-screen key everywhere, so neither is among them.
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct InputNames {
    static std::span<const std::string_view> keys();
    static std::span<const std::string_view> padInputs();
    static bool isKey(std::string_view name);
    static bool isPadInput(std::string_view name);
    // A name to show the player: "Pad A", "Pad Right Trigger", "Left Shift", arrows for the arrow keys;
    // other keys as they are.
    static std::string displayName(std::string_view name);
    // A pad input as printed on the pad, short enough for a button's corner: "A", "RB", "LT", "D↑", "L←".
    static std::string padLabel(std::string_view name);
};

}  // namespace engine
