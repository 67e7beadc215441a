// Actions over keys and pad inputs: what a script that asks for an action sees as the player presses,
// holds and lets go of whatever is bound to it, and the axes those actions move.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/input_names.h"

namespace {

using engine::Input;

// An action's edges come from the combined state of its inputs, not from each input by itself.
// Presses and releases gather until beginFrame, which turns them into the state that the action
// queries read.
TEST(InputTest, AnActionGoesDownWithTheFirstOfItsInputsAndUpWithTheLast) {
    Input input;
    input.actions().bind("Horn", {"H", "PadB", ""});
    input.press("H");
    input.beginFrame();
    EXPECT_TRUE(input.actionDown("Horn"));
    EXPECT_TRUE(input.action("Horn"));
    input.press("PadB");
    // The pad button goes down before the key comes up, both ahead of the same frame, so Horn
    // stays held throughout and shows neither edge.
    input.release("H");
    input.beginFrame();
    EXPECT_FALSE(input.actionDown("Horn")) << "still held by the pad: no second press";
    EXPECT_FALSE(input.actionUp("Horn"));
    input.release("PadB");
    input.beginFrame();
    EXPECT_TRUE(input.actionUp("Horn"));
    EXPECT_FALSE(input.action("Horn"));

    // Moved to another key, the old one no longer does it.
    input.actions().bind("Horn", {"J", "PadB"});
    input.press("H");
    input.beginFrame();
    EXPECT_FALSE(input.action("Horn"));
    // A tap is a press and a release with no frame between them, yet the next frame still sees the
    // key as down.
    input.tap("J");
    input.beginFrame();
    EXPECT_TRUE(input.actionDown("Horn"));
    EXPECT_TRUE(input.actions().stands("J", "Horn"));
    EXPECT_FALSE(input.actions().stands("H", "Horn"));
    EXPECT_FALSE(input.actions().stands("", "Horn"));
}

// With no binding, the action's name is itself looked up as a key, so a script can ask for Escape
// without any setup.
TEST(InputTest, AnUnboundActionIsTheKeyOfItsOwnName) {
    Input input;
    input.tap("Escape");
    input.beginFrame();
    EXPECT_TRUE(input.actionDown("Escape"));
    EXPECT_TRUE(input.actions().stands("Escape", "Escape"));
    EXPECT_FLOAT_EQ(input.strength("Escape"), 1);
    // Nothing new arrives before this frame, so it ends the tap: the up edge shows and strength
    // falls from 1 to 0.
    input.beginFrame();
    EXPECT_TRUE(input.actionUp("Escape"));
    EXPECT_FLOAT_EQ(input.strength("Escape"), 0);
}

TEST(InputTest, AnalogInputsGoAsFarAsTheyAreAndCountAsHeldPastHalfway) {
    Input input;
    input.actions().bind("Handbrake", {"Space", "PadRightTrigger"});
    input.setAnalog("PadRightTrigger", 0.3f);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.strength("Handbrake"), 0.3f);
    EXPECT_FALSE(input.action("Handbrake"));
    input.setAnalog("PadRightTrigger", 0.8f);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown("PadRightTrigger"));
    EXPECT_TRUE(input.actionDown("Handbrake"));
    EXPECT_FLOAT_EQ(input.strength("Handbrake"), 0.8f) << "held, but no further than it goes";
    // A key counts as a full 1. With the trigger still at 0.8 the action reads 1, not 1.8.
    input.press("Space");
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.strength("Handbrake"), 1);
    // NaN counts as letting go: the trigger reports its up edge, and since Space is released too,
    // the action ends with it.
    input.setAnalog("PadRightTrigger", std::nanf(""));
    input.release("Space");
    input.beginFrame();
    EXPECT_TRUE(input.keyUp("PadRightTrigger"));
    EXPECT_TRUE(input.actionUp("Handbrake"));
}

// The axis is the value set on it, plus the right action's strength, minus the left one's, kept in
// range. 0.5 + 1 - 0 is 1.5 and reads as 1.
TEST(InputTest, AnAxisIsWhatWasSetOnItPlusItsActionsWithinRange) {
    Input input;
    input.actions().bind("SteerLeft", {"Left", "PadLeftStickLeft"});
    input.actions().bind("SteerRight", {"Right", "PadLeftStickRight"});
    input.bindAxis("Horizontal", "SteerLeft", "SteerRight");
    input.setAxis("Horizontal", 0.5f);  // the on-screen wheel
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    input.press("Right");
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
    input.press("Left");
    // Key and stick are both fully left, but together they still give a strength of 1. Were they
    // added, the axis would read 0.5 + 1 - 2 = -0.5.
    input.setAnalog("PadLeftStickLeft", 1);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f) << "left and right cancel, the wheel stays";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0) << "an axis nobody set or bound";
}

// A name can also be neither key nor pad input, as Escape and F11 are, and as m is because case
// counts. Digits stay attached to their word in displayName, and the names refused here come back
// unchanged.
TEST(InputTest, BindableNamesAreKeysOrPadInputsAndReadWellToThePlayer) {
    struct Case {
        const char* name;
        bool key, pad;
        const char* shown;
    };
    const Case cases[] = {
        {"M", true, false, "M"},           {"Space", true, false, "Space"},
        {"LeftShift", true, false, "Left Shift"}, {"PageUp", true, false, "Page Up"},
        {"Keypad8", true, false, "Keypad8"}, {"F12", true, false, "F12"},
        {"Up", true, false, "\u2191"},       {"PadA", false, true, "Pad A"},
        {"PadDPadUp", false, true, "Pad DPad Up"}, {"PadLeftStickLeft", false, true, "Pad Left Stick Left"},
        {"Escape", false, false, "Escape"},  {"F11", false, false, "F11"},
        {"", false, false, ""},              {"m", false, false, "m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::InputNames::isKey(c.name), c.key) << c.name;
        EXPECT_EQ(engine::InputNames::isPadInput(c.name), c.pad) << c.name;
        EXPECT_EQ(engine::InputNames::displayName(c.name), c.shown) << c.name;
    }
    for (std::string_view pad : engine::InputNames::padInputs()) EXPECT_TRUE(pad.starts_with("Pad")) << pad;
}

}  // namespace
