/*
 * Holds the fixed lists of bindable key and gamepad names and turns a name into text for the
 * player. Membership is an exact, case-sensitive match found by scanning a list. There are two
 * text forms, a spelled-out one and a short one for pad buttons, and neither refuses a name that
 * is in no list.
 */
#include "platform/engine/input_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// The count must match the names. With too few, the rest of the array would be empty views and
// isKey would accept an empty name; with too many it does not compile.
constexpr std::array<std::string_view, 93> kKeys = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F12", "Up", "Down", "Left", "Right", "Space", "Return", "Tab", "Backspace", "Delete", "Insert",
    "Home", "End", "PageUp", "PageDown", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "Keypad+", "Keypad-", "Keypad*", "Keypad/", ",", ".", "/", ";", "'", "[", "]", "\\", "-", "=", "`",
};

// Every name here starts with "Pad", which displayName and padLabel rely on when they cut three
// characters.
constexpr std::array<std::string_view, 23> kPadInputs = {
    "PadA", "PadB", "PadX", "PadY", "PadLeftShoulder", "PadRightShoulder", "PadLeftTrigger", "PadRightTrigger",
    "PadDPadUp", "PadDPadDown", "PadDPadLeft", "PadDPadRight", "PadStart", "PadLeftStick", "PadRightStick",
    "PadLeftStickLeft", "PadLeftStickRight", "PadLeftStickUp", "PadLeftStickDown",
    "PadRightStickLeft", "PadRightStickRight", "PadRightStickUp", "PadRightStickDown",
};

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// "LeftStickLeft" -> "Left Stick Left"; "DPadUp" stays one word before its direction.
std::string spaced(std::string_view words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The cast matters because isupper is undefined for negative char values.
        const bool upper = std::isupper(static_cast<unsigned char>(words[i])) != 0;
        // True for the P in "DPadUp", which gives "DPad Up" and not "D Pad Up".
        const bool afterD = i > 0 && words[i - 1] == 'D' && words.substr(i).starts_with("Pad");
        if (i > 0 && upper && !afterD) out += ' ';
        out += words[i];
    }
    return out;
}

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const std::string_view> InputNames::keys() { return kKeys; }

std::span<const std::string_view> InputNames::padInputs() { return kPadInputs; }

bool InputNames::isKey(std::string_view name) { return contains(kKeys, name); }

bool InputNames::isPadInput(std::string_view name) { return contains(kPadInputs, name); }

// The arrow names are matched whole, so "LeftShift" passes them and becomes "Left Shift". Pad
// inputs come next, so "PadDPadUp" becomes "Pad DPad Up". Keypad and F keys are left alone, as are
// single characters.
std::string InputNames::displayName(std::string_view name) {
    if (name == "Up") return "\u2191";
    if (name == "Down") return "\u2193";
    if (name == "Left") return "\u2190";
    if (name == "Right") return "\u2192";
    if (isPadInput(name)) return "Pad " + spaced(name.substr(3));
    if (name.size() > 1 && !name.starts_with("Keypad") && !name.starts_with("F")) return spaced(name);
    return std::string(name);
}

// The table holds the inputs whose names need shortening. The other pad inputs just lose their
// prefix, so "PadX" gives "X", and a name that is no pad input, such as "Space", comes back
// unchanged.
std::string InputNames::padLabel(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"PadLeftShoulder", "LB"}, {"PadRightShoulder", "RB"}, {"PadLeftTrigger", "LT"},
        {"PadRightTrigger", "RT"}, {"PadLeftStick", "LS"}, {"PadRightStick", "RS"}, {"PadStart", "Start"},
        {"PadDPadUp", "D\u2191"}, {"PadDPadDown", "D\u2193"}, {"PadDPadLeft", "D\u2190"}, {"PadDPadRight", "D\u2192"},
        {"PadLeftStickLeft", "L\u2190"}, {"PadLeftStickRight", "L\u2192"}, {"PadLeftStickUp", "L\u2191"},
        {"PadLeftStickDown", "L\u2193"}, {"PadRightStickLeft", "R\u2190"}, {"PadRightStickRight", "R\u2192"},
        {"PadRightStickUp", "R\u2191"}, {"PadRightStickDown", "R\u2193"},
    };
    for (const auto& [pad, label] : kLabels)
        if (pad == name) return std::string(label);
    return isPadInput(name) ? std::string(name.substr(3)) : std::string(name);
}

}  // namespace engine
