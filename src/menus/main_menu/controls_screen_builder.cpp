/*
 * Lays out the controls screen and wires it to a ControlsScreen component. Two columns of controls
 * come first, then two lines of settings, the status line and the bottom buttons. Along the way
 * the builder fills the component's rows, value labels and button list, which the component later
 * uses to show values and to turn the buttons off during a wait. Value labels are created empty,
 * so the refresh at the end must come after all of them are in place.
 */
#include "menus/main_menu/controls_screen_builder.h"

#include <string>

#include "menus/kit/menu_kit.h"
#include "menus/main_menu/controls_screen.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/icons.h"
#include "platform/ui/rect_layout.h"

namespace game {

namespace {

using engine::Entity;
using engine::RectPlacement;
using menu::ButtonDef;
using menu::ButtonStyle;
namespace icons = engine::icons;
namespace style = menu::style;

// The step is the row height plus a gap of 6. Rows start 186 below the top, so the fourth is at
// 186 + 3 * 62 = 372.
constexpr float kRowHeight = 56, kRowStep = 62, kRowTop = 186, kText = 34;

// Lets the layout be written as x to the right and y down from the parent's top left corner. The
// placement counts y upwards, hence the minus: (50, 128) becomes an offset of (50, -128).
RectPlacement fromTopLeft(float x, float y, float width, float height) { return {{0, 1}, {0, 1}, {x, -y}, {width, height}, {0, 1}}; }

// A small button whose label is `size` high; returns the label, which shows the button's value.
engine::Text& smallButton(ControlsScreen& screen, Entity& parent, RectPlacement at, ButtonDef def, float size = kText) {
    engine::Button& b = menu::button(parent, at, def);
    // The list is what ControlsScreen turns off while it waits for an input. A button left out of
    // it would still answer the key that is meant to be bound.
    screen.buttons.push_back(b);
    // The label is taken to be the button's last child, for a button with an icon too, so it
    // depends on the order in which menu::button adds its children.
    auto& label = b.entity().transform().children().back()->entity().requireComponent<engine::Text>();
    label.fontSize = size;
    return label;
}

// Builds the title line and one row for each action of the group. The titles use the same offsets
// from x as the cells (330 for the key, 520 for the pad), so moving a cell means moving its title.
void controlColumn(ControlsScreen& screen, Entity& box, ControlAction::Group group, float x, const char* title) {
    menu::label(box, std::string(title) + "Title", fromTopLeft(x, 128, 300, 56), title, 42, style::kAccent,
                engine::TextAlignment::MiddleLeft);
    menu::label(box, std::string(title) + "KeyTitle", fromTopLeft(x + 330, 128, 180, 56), "Key", kText, style::kDimText);
    menu::label(box, std::string(title) + "PadTitle", fromTopLeft(x + 520, 128, 290, 56), "Gamepad", kText, style::kDimText);
    // The container is stretched over the whole box, so the rows inside it are measured from the
    // same corner as the titles.
    Entity& rows = menu::element(box, std::string(title) + "Rows", RectPlacement::stretched());
    float y = kRowTop;
    for (const ControlAction& action : ControlBindings::actions()) {
        // An action of another group is passed over before y moves on, so it leaves no gap in the
        // column.
        if (action.group != group) continue;
        const std::string name(action.name);
        // The 860 of width are shared out as label 0 to 320, key 330 to 510, pad 520 to 810 and
        // conflict mark 820 to 860.
        Entity& row = menu::element(rows, name, fromTopLeft(x, y, 860, kRowHeight));
        menu::label(row, "Label", fromTopLeft(0, 0, 320, kRowHeight), std::string(action.label), kText, style::kText,
                    engine::TextAlignment::MiddleLeft);
        ControlsScreen::Row entry{name, {}, {}, {}};
        // The array holds Rebind's arguments in order, the action and the slot: 0 for the key
        // here, 1 for the pad below.
        entry.key = smallButton(screen, row, fromTopLeft(330, 0, 180, kRowHeight),
                                {"Key", "", nullptr, ButtonStyle::Plain, &screen, "Rebind", engine::json::array({name, 0})});
        entry.pad = smallButton(screen, row, fromTopLeft(520, 0, 290, kRowHeight),
                                {"Pad", "", nullptr, ButtonStyle::Plain, &screen, "Rebind", engine::json::array({name, 1})}, 30);
        // The mark is not hidden here; the closing refresh shows or hides it by the bindings.
        Entity& conflict = menu::image(row, "Conflict", fromTopLeft(820, 5, 40, 50), style::kDanger).entity();
        menu::label(conflict, "Mark", RectPlacement::stretched(), "!", 40, style::kText);
        entry.conflict = conflict;
        // The vector takes a copy, so the entry is added once all its references are set.
        screen.rows.push_back(entry);
        y += kRowStep;
    }
}

// "Steering  [-]  100%  [+]": returns the value's label.
engine::Text& stepper(ControlsScreen& screen, Entity& box, float x, float y, const char* name, const char* op, int step) {
    menu::label(box, std::string(name) + "Label", fromTopLeft(x, y, 200, kRowHeight), name, kText, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    // Both buttons call the same operation and differ in the sign of the argument: with a step of
    // 10, "-" passes -10 and "+" passes 10.
    smallButton(screen, box, fromTopLeft(x + 200, y, 80, kRowHeight),
                {std::string(name) + "Less", "-", nullptr, ButtonStyle::Plain, &screen, op, engine::json::array({-step})}, 44);
    engine::Text& value = menu::label(box, std::string(name) + "Value", fromTopLeft(x + 285, y, 130, kRowHeight), "", kText);
    smallButton(screen, box, fromTopLeft(x + 420, y, 80, kRowHeight),
                {std::string(name) + "More", "+", nullptr, ButtonStyle::Plain, &screen, op, engine::json::array({step})}, 44);
    return value;
}

}  // namespace

ControlsScreen& buildControlsScreen(Entity& root) {
    Entity& box = menu::modal(root, "Controls", {1840, 940}, icons::kGamepad);
    // Clear of the banner ad along the top of the screen.
    box.requireComponent<engine::RectLayout>().anchoredPosition.y = -45;
    // The component sits on the root and not on the box, so Close, which turns off the component's
    // own entity, turns off the root.
    auto& screen = root.addComponent<ControlsScreen>();
    // The left column spans 50 to 910 and the right one 950 to 1810, inside a box 1840 wide. Seven
    // rows end at 186 + 6 * 62 + 56 = 614, above the settings line at 630; an eighth would run
    // into it.
    controlColumn(screen, box, ControlAction::Group::Driving, 50, "Driving");
    controlColumn(screen, box, ControlAction::Group::Cabin, 950, "Cabin");

    // Two lines of settings under the controls: how the car steers and is shown, then how it sounds.
    constexpr float kSettingsTop = 630, kSoundTop = 696;
    screen.steering = stepper(screen, box, 50, kSettingsTop, "Steering", "ChangeSteering", 10);
    menu::label(box, "ScreenLabel", fromTopLeft(620, kSettingsTop, 200, kRowHeight), "Screen", kText, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    screen.screenMode = smallButton(screen, box, fromTopLeft(820, kSettingsTop, 300, kRowHeight),
                                    {"ScreenButton", "", icons::kDesktop, ButtonStyle::Plain, &screen, "ToggleFullScreen"});
    menu::label(box, "OnScreenLabel", fromTopLeft(1170, kSettingsTop, 360, kRowHeight), "On-screen controls", kText,
                style::kDimText, engine::TextAlignment::MiddleLeft);
    screen.onScreen = smallButton(screen, box, fromTopLeft(1550, kSettingsTop, 240, kRowHeight),
                                  {"OnScreenButton", "", nullptr, ButtonStyle::Plain, &screen, "CycleOnScreenControls"});
    // The second line starts at 696, 10 below the end of the first (630 + 56), and ends at 752, 10
    // above the status line.
    screen.volume = stepper(screen, box, 50, kSoundTop, "Volume", "ChangeVolume", 10);
    screen.music = stepper(screen, box, 620, kSoundTop, "Music", "ChangeMusicVolume", 10);
    screen.effects = stepper(screen, box, 1170, kSoundTop, "Effects", "ChangeEffectsVolume", 10);

    screen.status = menu::label(box, "Status", fromTopLeft(50, 762, 1740, 46), "", 32, style::kGold,
                                engine::TextAlignment::MiddleLeft);
    auto bottom = menu::buttonRow(box, {{0.5f, 0}, {0.5f, 0}, {0, 24}, {1100, 100}, {0.5f, 0}},
                                  {{"ResetButton", "Defaults", icons::kWrench, ButtonStyle::Danger, &screen, "ResetBindings"},
                                   {"DoneButton", "Done", icons::kCheck, ButtonStyle::Primary, &screen, "Close", engine::json::array(),
                                    "Escape"}});
    // These buttons are not made by smallButton, so they join the list here. Done is then off
    // during a wait, and its Escape key cannot close the screen while that key is ending the wait.
    for (engine::Button* b : bottom) screen.buttons.push_back(*b);
    // Index 1 is Done by its place in the list above, so a button added before it shifts the first
    // focus. The root must already have its FocusScope at this point.
    root.requireComponent<engine::FocusScope>().firstSelected = bottom[1];
    screen.refresh();
    return screen;
}

}  // namespace game
