#pragma once
// The player's controls: for each thing done with a key or a gamepad (driving, and the cabin's buttons),
// one key and one pad input, stored in the preferences ("Binding.<action>.Key" and ".Pad") and bound on the
// engine's Input as its actions, so that every script and button that names the action follows the
// player's choice. Two actions on the same input are allowed but shown as a conflict.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Input;
class Log;
class PrefsStore;
}  // namespace engine

namespace game {

struct ControlAction {
    enum class Group { Driving, Cabin };
    std::string_view name;   // the Input action
    std::string_view label;  // as the player reads it
    Group group;
    std::string_view defaultKey, defaultPad;
};

class ControlBindings {
public:
    enum class Slot { Key, Pad };

    static std::span<const ControlAction> actions();
    static const ControlAction* find(std::string_view action);
    static std::string prefsKey(std::string_view action, Slot slot);
    // keyHint() of the bindings `engine` provides, or of the defaults where it provides none.
    static std::string keyHintIn(engine::Engine& engine, std::string_view action);
    // The same for the pad input, as padHint() shows it.
    static std::string padHintIn(engine::Engine& engine, std::string_view action);

    // Reads every binding, the default where none is stored, and binds them on `input`. A stored input
    // that is no key (or no pad input) gets the default for this run and one error line naming the
    // preference and the value; the stored value is left for the player to replace.
    ControlBindings(engine::PrefsStore& prefs, engine::Input& input, engine::Log& log);

    const std::string& input(std::string_view action, Slot slot) const;
    // Stores and binds at once. An unknown action, or an input of the other kind, is refused with an
    // error line and changes nothing; returns whether it was taken.
    bool set(std::string_view action, Slot slot, std::string_view input);
    // Every action back on its default inputs, stored.
    void resetToDefaults();

    // The other actions on one of `action`'s inputs, in table order.
    std::vector<std::string_view> conflictsOf(std::string_view action) const;
    // The key alone, as a button's corner shows it: "M", "Space".
    std::string keyHint(std::string_view action) const;
    // The pad input as printed on the pad: "A", "RB".
    std::string padHint(std::string_view action) const;

private:
    struct Entry {
        std::string key, pad;
    };
    const Entry* entry(std::string_view action) const;
    void load(const ControlAction& action, Entry& into);
    void apply() const;

    engine::PrefsStore& prefs_;
    engine::Input& input_;
    engine::Log& log_;
    std::vector<Entry> entries_;  // in table order
};

}  // namespace game
