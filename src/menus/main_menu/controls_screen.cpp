/*
 * Lets the player rebind controls and change settings, writing through the ControlBindings and
 * PlayerSettings services. A non-empty waitingFor_ means an input is awaited: Rebind begins the
 * wait, onUpdate looks at the input of each frame, and finishWait or CancelRebind ends it. The
 * buttons are off for as long as the wait runs, and the focus is kept aside and given back
 * afterwards. A change made through a button ends in refresh, which rewrites the labels from the
 * services, so the screen keeps no copy of the values.
 */
#include "menus/main_menu/controls_screen.h"

#include <algorithm>

#include "frame/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/input_names.h"
#include "platform/engine/inspector.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

using Slot = ControlBindings::Slot;
using engine::InputNames;

constexpr int kSteeringStep = 10;
constexpr const char* kBackKey = "Escape";
constexpr int kOnScreenChoices = 3;

const char* nameOf(engine::VehicleControls::OnScreen shown) {
    using OnScreen = engine::VehicleControls::OnScreen;
    // Whatever is neither Always nor Never reads as "Auto".
    return shown == OnScreen::Always ? "Always" : shown == OnScreen::Never ? "Never" : "Auto";
}

// An action that ControlBindings does not know is shown by its raw name, so the text is not left
// blank.
std::string labelOf(std::string_view action) {
    const ControlAction* known = ControlBindings::find(action);
    return known ? std::string(known->label) : std::string(action);
}

}  // namespace

// Close can end a wait with the buttons still off, so each opening clears the wait and turns them
// on again before the labels are rewritten.
void ControlsScreen::onEnable() {
    waitingFor_.clear();
    setButtonsOn(true);
    refresh();
}

void ControlsScreen::Rebind(std::string action, int slot) {
    // A bad action or slot is logged and refused before any state changes, so a wait already
    // running goes on as it was.
    if (!ControlBindings::find(action) || (slot != 0 && slot != 1)) {
        log().error("ControlsScreen.Rebind: no control \"" + action + "\" with slot " + std::to_string(slot) +
                    " (0 key, 1 pad)");
        return;
    }
    waitingFor_ = std::move(action);
    waitingSlot_ = slot == 0 ? Slot::Key : Slot::Pad;
    // The key or button that chose this row is still on its way down; it must not bind itself.
    pressedBefore_ = engine().input().pressesQueued();
    if (engine().services().has<engine::UiSystem>()) focusBefore_ = engine().services().get<engine::UiSystem>().focused();
    // The focus is recorded before this line, while the chosen button is still on;
    // setButtonsOn(true) hands it back when the wait ends.
    setButtonsOn(false);
    refresh();
}

void ControlsScreen::CancelRebind() {
    // Without a wait there is nothing to undo, and the focus must not be moved.
    if (waitingFor_.empty()) return;
    waitingFor_.clear();
    setButtonsOn(true);
    refresh();
}

void ControlsScreen::onUpdate() {
    if (waitingFor_.empty()) return;
    // The back key's press found every button off; as it comes up it ends the wait. The pad's B over a menu
    // is the back key too, but while a pad input is awaited its press has bound B and ended the wait first.
    if (engine().input().keyUp(kBackKey)) return CancelRebind();
    const auto& down = engine().input().keysDown();
    // One pad input in the frame rules out all the keys of that frame for a key slot. If pad
    // button A also arrives as "Return", a key slot takes neither, while a pad slot takes the pad
    // input.
    const bool fromPad = std::ranges::any_of(down, [](const std::string& in) { return InputNames::isPadInput(in); });
    for (const std::string& input : down) {
        // Passes over the back key, which therefore cannot be bound here, and the presses that
        // were queued when the wait began.
        if (input == kBackKey || std::ranges::find(pressedBefore_, input) != pressedBefore_.end()) continue;
        // A pad button over a menu is also a menu key ("Return"): only the pad input itself counts.
        const bool fits = waitingSlot_ == Slot::Key ? InputNames::isKey(input) && !fromPad : InputNames::isPadInput(input);
        // The first input that fits ends the wait, so two keys pressed in one frame bind one of
        // them.
        if (fits) return finishWait(input);
    }
    // The list holds for one update: the Return that chose the row is passed over then, and a
    // Return pressed in a later frame can be bound.
    pressedBefore_.clear();
}

void ControlsScreen::finishWait(const std::string& input) {
    auto& bindings = engine().services().get<ControlBindings>();
    // waitingFor_ still names the action here, so it is cleared after the binding is stored and
    // not before.
    bindings.set(waitingFor_, waitingSlot_, input);
    waitingFor_.clear();
    setButtonsOn(true);
    refresh();
}

// This asks ControlBindings alone to reset; steering, volumes and screen mode belong to
// PlayerSettings, which is not called.
void ControlsScreen::ResetBindings() {
    engine().services().get<ControlBindings>().resetToDefaults();
    refresh();
}

void ControlsScreen::ChangeSteering(int step) {
    auto& settings = engine().services().get<PlayerSettings>();
    // The step carries its sign: 100 with a step of -10 passes on 90. No range is applied here,
    // and the label is read back from the settings, so it shows what they hold. The three volume
    // changes below work the same way.
    settings.setSteeringSensitivity(settings.steeringSensitivity() + step);
    refresh();
}

void ControlsScreen::ChangeVolume(int step) {
    auto& settings = engine().services().get<PlayerSettings>();
    settings.setMasterVolume(settings.masterVolume() + step);
    refresh();
}

void ControlsScreen::ChangeMusicVolume(int step) {
    auto& settings = engine().services().get<PlayerSettings>();
    settings.setMusicVolume(settings.musicVolume() + step);
    refresh();
}

void ControlsScreen::ChangeEffectsVolume(int step) {
    auto& settings = engine().services().get<PlayerSettings>();
    settings.setEffectsVolume(settings.effectsVolume() + step);
    refresh();
}

void ControlsScreen::CycleOnScreenControls() {
    auto& settings = engine().services().get<PlayerSettings>();
    // Steps through the enum by number and wraps at the end: 2 gives (2 + 1) % 3 = 0. The values
    // must run from 0 without gaps, and kOnScreenChoices must match their count.
    const int next = (static_cast<int>(settings.onScreenControls()) + 1) % kOnScreenChoices;
    settings.setOnScreenControls(static_cast<engine::VehicleControls::OnScreen>(next));
    refresh();
}

void ControlsScreen::ToggleFullScreen() {
    auto& settings = engine().services().get<PlayerSettings>();
    settings.setFullscreen(!settings.fullscreen());
    refresh();
}

void ControlsScreen::Close() {
    // The wait is dropped without turning the buttons on; onEnable does that at the next opening.
    waitingFor_.clear();
    entity().setActive(false);
}

// Empty references in the list are passed over. The focus goes back after the loop, when its
// button is on again.
void ControlsScreen::setButtonsOn(bool on) {
    for (auto& button : buttons)
        if (button) button->interactable = on;
    // The keys and the pad go on from the row they were on.
    if (on && focusBefore_ && engine().services().has<engine::UiSystem>())
        engine().services().get<engine::UiSystem>().setFocus(focusBefore_.get());
    // The stored focus is dropped once used, so a later call without a new wait does not move the
    // focus; a call that turns the buttons off must keep it.
    if (on) focusBefore_ = nullptr;
}

// Names the first control, in the order of actions(), that shares an input, with all those it
// shares with. Further clashes wait their turn: once this one is parted, the next refresh names
// the next. Empty means no control shares an input.
std::string ControlsScreen::conflictLine() const {
    const auto& bindings = engine().services().get<ControlBindings>();
    for (const ControlAction& action : ControlBindings::actions()) {
        const auto others = bindings.conflictsOf(action.name);
        if (others.empty()) continue;
        std::string line = "Shared inputs: " + std::string(action.label);
        for (std::string_view other : others) line += " and " + labelOf(other);
        return line + ". Each still works; change one to part them.";
    }
    return "";
}

void ControlsScreen::refresh() {
    auto& engine = this->engine();
    // Without the bindings service nothing is written at all; without the player settings, further
    // down, the rows and the status line are still brought up to date.
    if (!engine.services().has<ControlBindings>()) return;
    const auto& bindings = engine.services().get<ControlBindings>();
    for (Row& row : rows) {
        // Action and slot must both match, so "..." appears on one button of the row and the other
        // keeps its input.
        const bool waitKey = waitingFor_ == row.action && waitingSlot_ == Slot::Key;
        const bool waitPad = waitingFor_ == row.action && waitingSlot_ == Slot::Pad;
        if (row.key) row.key->text = waitKey ? "..." : InputNames::displayName(bindings.input(row.action, Slot::Key));
        // Under the column's "Gamepad" title the pad's name would only repeat it.
        if (row.pad) row.pad->text = waitPad ? "..." : InputNames::displayName(bindings.input(row.action, Slot::Pad)).substr(4);
        if (row.conflict) row.conflict->setActive(!bindings.conflictsOf(row.action).empty());
    }
    if (status) {
        // The status line shows one message by rank: the prompt of a running wait, then a shared
        // input, then the general hint.
        if (!waitingFor_.empty())
            status->text = waitingSlot_ == Slot::Key
                               ? "Press a key for " + labelOf(waitingFor_) + ". Esc cancels."
                               : "Press a pad button, trigger or stick for " + labelOf(waitingFor_) + ". Back cancels.";
        else if (std::string line = conflictLine(); !line.empty())
            status->text = line;
        else
            status->text = "Choose a key or a pad input to change it.";
    }
    if (!engine.services().has<PlayerSettings>()) return;
    const auto& settings = engine.services().get<PlayerSettings>();
    if (steering) steering->text = std::to_string(settings.steeringSensitivity()) + "%";
    if (volume) volume->text = std::to_string(settings.masterVolume()) + "%";
    if (music) music->text = std::to_string(settings.musicVolume()) + "%";
    if (effects) effects->text = std::to_string(settings.effectsVolume()) + "%";
    if (onScreen) onScreen->text = nameOf(settings.onScreenControls());
    if (screenMode) screenMode->text = settings.fullscreen() ? "Full screen" : "Window";
}

// The builder ties its buttons to these operations by name, such as "Rebind" and "ChangeSteering",
// so a name changed here must be changed there too.
void ControlsScreen::describe(engine::Inspector& in) {
    in.readOnly("waitingFor", waitingFor_);
    in.field("status", status);
    in.op("Rebind", &ControlsScreen::Rebind);
    in.op("CancelRebind", &ControlsScreen::CancelRebind);
    in.op("ResetBindings", &ControlsScreen::ResetBindings);
    in.op("ChangeSteering", &ControlsScreen::ChangeSteering);
    in.op("ChangeVolume", &ControlsScreen::ChangeVolume);
    in.op("ChangeMusicVolume", &ControlsScreen::ChangeMusicVolume);
    in.op("ChangeEffectsVolume", &ControlsScreen::ChangeEffectsVolume);
    in.op("CycleOnScreenControls", &ControlsScreen::CycleOnScreenControls);
    in.op("ToggleFullScreen", &ControlsScreen::ToggleFullScreen);
    in.op("Close", &ControlsScreen::Close);
}

}  // namespace game
