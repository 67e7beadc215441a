/*
 * Keeps one key and one pad input for each action in a fixed table, stores the player's choices in
 * the preferences and feeds them to the engine's input. The constructor loads every entry, falling
 * back to the default where the stored text does not fit, and then applies them all. set() and
 * resetToDefaults() change the entries, save them and apply again, so entries, preferences and
 * input map move together. `entries_` runs parallel to `kActions`: the same index means the same
 * action in both.
 */
#include "frame/control_bindings.h"

#include <algorithm>
#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/input_names.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace game {

namespace {

using Group = ControlAction::Group;
using engine::InputNames;

// The pad's layout follows the cabin's buttons from the start: face buttons for the cabin, the shoulders
// for the mirror and looking back, the triggers and the left stick for driving.
constexpr std::array<ControlAction, 13> kActions = {{
    {"Throttle", "Accelerate", Group::Driving, "Up", "PadRightTrigger"},
    {"Brake", "Brake and reverse", Group::Driving, "Down", "PadLeftTrigger"},
    {"SteerLeft", "Steer left", Group::Driving, "Left", "PadLeftStickLeft"},
    {"SteerRight", "Steer right", Group::Driving, "Right", "PadLeftStickRight"},
    {engine::CarController::kHandbrakeAction, "Handbrake", Group::Driving, "Space", "PadDPadDown"},
    {"LookBack", "Look back", Group::Driving, "C", "PadLeftShoulder"},
    {engine::CarController::kRightAction, "Back on wheels", Group::Driving, "R", "PadDPadUp"},
    {"DriveMode", "Drive mode", Group::Cabin, "M", "PadY"},
    {"RearView", "Mirror", Group::Cabin, "V", "PadRightShoulder"},
    {"Siren", "Siren", Group::Cabin, "L", "PadX"},
    {"Horn", "Horn", Group::Cabin, "H", "PadB"},
    {"Camera", "Camera view", Group::Cabin, "K", "PadDPadRight"},
    {"GetIn", "Get in", Group::Cabin, "E", "PadA"},
}};

// Each slot takes only its own kind of input, so a pad input cannot be stored as a key unless
// InputNames counts it as both.
bool fits(ControlBindings::Slot slot, std::string_view input) {
    return slot == ControlBindings::Slot::Key ? InputNames::isKey(input) : InputNames::isPadInput(input);
}

std::string slotName(ControlBindings::Slot slot) { return slot == ControlBindings::Slot::Key ? "key" : "pad input"; }

// An unknown action gives kActions.size(), one past the end; callers must compare before indexing.
std::size_t indexOf(std::string_view action) {
    return static_cast<std::size_t>(
        std::ranges::find(kActions, action, &ControlAction::name) - kActions.begin());
}

}  // namespace

std::span<const ControlAction> ControlBindings::actions() { return kActions; }

// The pointer goes into the constant table, so it stays valid for the whole program.
const ControlAction* ControlBindings::find(std::string_view action) {
    const std::size_t i = indexOf(action);
    return i < kActions.size() ? &kActions[i] : nullptr;
}

// For example "Binding.Horn.Key" and "Binding.Horn.Pad". The action's name is part of what is
// saved, so renaming an action leaves the player's stored choice behind under the old key.
std::string ControlBindings::prefsKey(std::string_view action, Slot slot) {
    return "Binding." + std::string(action) + (slot == Slot::Key ? ".Key" : ".Pad");
}

// Works without a ControlBindings service too: the hint then shows the action's default, and an
// unknown action gives an empty string.
std::string ControlBindings::keyHintIn(engine::Engine& engine, std::string_view action) {
    if (engine.services().has<ControlBindings>()) return engine.services().get<ControlBindings>().keyHint(action);
    const ControlAction* known = find(action);
    return known ? InputNames::displayName(known->defaultKey) : "";
}

std::string ControlBindings::padHintIn(engine::Engine& engine, std::string_view action) {
    if (engine.services().has<ControlBindings>()) return engine.services().get<ControlBindings>().padHint(action);
    const ControlAction* known = find(action);
    return known ? engine::InputNames::padLabel(known->defaultPad) : "";
}

// `entries_` gets its full size before the loop fills it by index, and apply() waits until every
// entry is loaded because it binds them all.
ControlBindings::ControlBindings(engine::PrefsStore& prefs, engine::Input& input, engine::Log& log)
    : prefs_(prefs), input_(input), log_(log), entries_(kActions.size()) {
    for (std::size_t i = 0; i < kActions.size(); ++i) load(kActions[i], entries_[i]);
    apply();
}

void ControlBindings::load(const ControlAction& action, Entry& into) {
    for (Slot slot : {Slot::Key, Slot::Pad}) {
        const std::string key = prefsKey(action.name, slot);
        const std::string_view fallback = slot == Slot::Key ? action.defaultKey : action.defaultPad;
        std::string stored = prefs_.getString(key, fallback);
        if (!fits(slot, stored)) {
            // Only the entry in memory falls back; the bad preference is left as it is, so this is
            // logged at each load until set() or a reset overwrites it.
            log_.error("preference \"" + key + "\" holds \"" + stored + "\", which is no " + slotName(slot) +
                       "; " + std::string(action.label) + " uses its default, " + std::string(fallback) +
                       ", until it is bound again in Controls");
            stored = fallback;
        }
        (slot == Slot::Key ? into.key : into.pad) = std::move(stored);
    }
}

const ControlBindings::Entry* ControlBindings::entry(std::string_view action) const {
    const std::size_t i = indexOf(action);
    return i < entries_.size() ? &entries_[i] : nullptr;
}

// Returns a reference, so an unknown action needs a string that outlives the call: the static
// empty one. For a known action it refers to the live entry, which a later set() changes.
const std::string& ControlBindings::input(std::string_view action, Slot slot) const {
    static const std::string none;
    const Entry* e = entry(action);
    if (!e) return none;
    return slot == Slot::Key ? e->key : e->pad;
}

// Both checks come before the first change, so a refused call leaves entry, preference and input
// map untouched. An input that another action already uses is accepted; conflictsOf() is what
// reveals the clash.
bool ControlBindings::set(std::string_view action, Slot slot, std::string_view input) {
    const std::size_t i = indexOf(action);
    if (i >= entries_.size()) {
        log_.error("there is no control \"" + std::string(action) + "\" to bind");
        return false;
    }
    if (!fits(slot, input)) {
        // `this->` is needed because the parameter `input` hides the method of that name.
        log_.error("\"" + std::string(input) + "\" is no " + slotName(slot) + " for " +
                   std::string(kActions[i].label) + "; it stays on " + this->input(action, slot));
        return false;
    }
    (slot == Slot::Key ? entries_[i].key : entries_[i].pad) = std::string(input);
    prefs_.setString(prefsKey(action, slot), input);
    apply();
    return true;
}

void ControlBindings::resetToDefaults() {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        entries_[i] = {std::string(kActions[i].defaultKey), std::string(kActions[i].defaultPad)};
        // The defaults are saved as ordinary choices, so a later change to the table's defaults
        // does not reach a player who has reset.
        prefs_.setString(prefsKey(kActions[i].name, Slot::Key), kActions[i].defaultKey);
        prefs_.setString(prefsKey(kActions[i].name, Slot::Pad), kActions[i].defaultPad);
    }
    apply();
}

// Sharing either slot is enough, and the result does not say which. With Horn moved to "L" and the
// rest at their defaults, asking for Horn gives Siren, and asking for Siren gives Horn. An unknown
// action gives an empty list.
std::vector<std::string_view> ControlBindings::conflictsOf(std::string_view action) const {
    std::vector<std::string_view> others;
    const Entry* mine = entry(action);
    if (!mine) return others;
    for (std::size_t i = 0; i < kActions.size(); ++i)
        if (kActions[i].name != action && (entries_[i].key == mine->key || entries_[i].pad == mine->pad))
            others.push_back(kActions[i].name);
    return others;
}

std::string ControlBindings::keyHint(std::string_view action) const {
    const Entry* e = entry(action);
    return e ? InputNames::displayName(e->key) : "";
}

std::string ControlBindings::padHint(std::string_view action) const {
    const Entry* e = entry(action);
    return e ? InputNames::padLabel(e->pad) : "";
}

// Const because the entries stay as they are; what changes is the input object behind the
// reference. Every action is bound again, even after a single change.
void ControlBindings::apply() const {
    engine::ActionMap& map = input_.actions();
    for (std::size_t i = 0; i < kActions.size(); ++i)
        map.bind(std::string(kActions[i].name), {entries_[i].key, entries_[i].pad});
    // The axes are bound to action names rather than to keys, so these four must stay spelled as
    // in `kActions`.
    input_.bindAxis(std::string(engine::VehicleControls::kHorizontal), "SteerLeft", "SteerRight");
    input_.bindAxis(std::string(engine::VehicleControls::kVertical), "Brake", "Throttle");
}

}  // namespace game
