// The player's bindings: read from the preferences with the defaults where none or a bad one is stored,
// bound on the engine's Input at once when changed, conflicts found, and all of it back to the defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/control_bindings.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_prefs_store.h"

namespace {

using game::ControlBindings;
using Slot = ControlBindings::Slot;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Exercises the player's key and pad bindings against an in-memory preference store and a real
// Input, so both what is stored and what a key press does can be checked. Constructing
// ControlBindings reads the preferences and binds the result on the Input; set and resetToDefaults
// then change both. Tests that need stored values must therefore write them before calling load.
// Error lines from the log are collected in order, because refused or bad bindings are reported
// there.
class ControlBindingsTest : public testing::Test {
protected:
    ControlBindingsTest() {
        log.addSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
    }

    ControlBindings load() { return ControlBindings(prefs, input, log); }

    // Whether tapping `key` does `action` in the next frame.
    bool tapDoes(const char* key, const char* action) {
        // A tap takes effect with the next beginFrame. The second beginFrame moves past that
        // frame, so a following call starts without this tap still down.
        input.tap(key);
        input.beginFrame();
        const bool done = input.actionDown(action);
        input.beginFrame();
        return done;
    }

    engine::MemoryPrefsStore prefs;
    engine::Input input;
    engine::Log log;
    std::vector<std::string> errors;
};

TEST_F(ControlBindingsTest, AFreshStartHasTheDefaultsBoundWithoutConflictsAndDrivesTheAxes) {
    ControlBindings bindings = load();
    for (const game::ControlAction& action : ControlBindings::actions()) {
        EXPECT_EQ(bindings.input(action.name, Slot::Key), action.defaultKey);
        EXPECT_EQ(bindings.input(action.name, Slot::Pad), action.defaultPad);
        EXPECT_THAT(bindings.conflictsOf(action.name), IsEmpty()) << action.name;
    }
    EXPECT_TRUE(tapDoes("M", "DriveMode"));
    EXPECT_EQ(bindings.keyHint("Handbrake"), "Space");
    input.press("Up");
    // The left half of the stick drives Horizontal downwards, so an analog value of 0.5 reads as
    // -0.5, while the key held for Vertical gives the full 1.
    input.setAnalog("PadLeftStickLeft", 0.5f);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
    EXPECT_THAT(prefs.all(), IsEmpty()) << "nothing is written until the player binds something";
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ControlBindingsTest, ARemappedKeyIsStoredBoundAtOnceAndKeptAcrossARestart) {
    {
        ControlBindings bindings = load();
        EXPECT_TRUE(bindings.set("Throttle", Slot::Key, "I"));
        EXPECT_TRUE(bindings.set("Horn", Slot::Pad, "PadStart"));
        input.press("I");
        input.beginFrame();
        EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
        // The new key has to be up before the old one is tried, or Vertical would still read 1
        // because of it.
        input.release("I");
        input.press("Up");
        input.beginFrame();
        EXPECT_FLOAT_EQ(input.axis("Vertical"), 0) << "the old key no longer drives";
        input.release("Up");
        input.beginFrame();
    }
    // A new Input has none of the bindings made above and the first ControlBindings is gone, so
    // the values below can only come from the preferences.
    engine::Input restarted;
    ControlBindings again(prefs, restarted, log);
    EXPECT_EQ(again.input("Throttle", Slot::Key), "I");
    EXPECT_EQ(again.input("Horn", Slot::Pad), "PadStart");
    EXPECT_EQ(prefs.getString("Binding.Throttle.Key", ""), "I");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ControlBindingsTest, InputsOfTheWrongKindOrUnknownActionsAreRefusedAndChangeNothing) {
    ControlBindings bindings = load();
    struct Case {
        const char* action;
        Slot slot;
        const char* input;
    };
    // In order: a pad input for the key slot, a key for the pad slot, Escape, an empty name, and
    // an action that does not exist.
    const Case cases[] = {{"Throttle", Slot::Key, "PadA"}, {"Throttle", Slot::Pad, "I"}, {"Throttle", Slot::Key, "Escape"},
                          {"Throttle", Slot::Key, ""},     {"Fly", Slot::Key, "I"}};
    for (const Case& c : cases) EXPECT_FALSE(bindings.set(c.action, c.slot, c.input)) << c.action << " " << c.input;
    EXPECT_EQ(bindings.input("Throttle", Slot::Key), "Up");
    EXPECT_EQ(bindings.input("Throttle", Slot::Pad), "PadRightTrigger");
    EXPECT_THAT(prefs.all(), IsEmpty());
    // Each refused call logs exactly one error, so errors[0] belongs to the first row and
    // errors[4] to the last.
    ASSERT_EQ(errors.size(), 5u);
    // The message calls the action Accelerate, while the code and the preference keys use
    // Throttle.
    EXPECT_THAT(errors[0], HasSubstr("\"PadA\" is no key for Accelerate; it stays on Up"));
    EXPECT_THAT(errors[4], HasSubstr("no control \"Fly\""));
}

TEST_F(ControlBindingsTest, ABadStoredBindingGetsItsDefaultAndOneErrorLineAndStaysStored) {
    prefs.setString("Binding.Siren.Key", "NotAKey");
    prefs.setInt("Binding.Siren.Pad", 4);  // of the other type: reads as the default
    prefs.setString("Binding.Horn.Key", "J");
    ControlBindings bindings = load();
    EXPECT_EQ(bindings.input("Siren", Slot::Key), "L");
    EXPECT_EQ(bindings.input("Siren", Slot::Pad), "PadX");
    EXPECT_EQ(bindings.input("Horn", Slot::Key), "J") << "the good ones are kept";
    // Only the unknown key name is reported. The number stored for the pad reads as if nothing
    // were there, so it gives PadX without an error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("preference \"Binding.Siren.Key\" holds \"NotAKey\", which is no key"));
    // Loading replaces the bad value in memory only; the preference keeps what was written to it.
    EXPECT_EQ(prefs.getString("Binding.Siren.Key", ""), "NotAKey");
}

TEST_F(ControlBindingsTest, TwoActionsOnOneInputAreAConflictOnBothUntilOneMovesOrAllAreReset) {
    ControlBindings bindings = load();
    // H is the default key of Horn, so this makes the two actions share it; set accepts the
    // binding in spite of the conflict.
    bindings.set("Siren", Slot::Key, "H");
    EXPECT_THAT(bindings.conflictsOf("Siren"), ElementsAre("Horn"));
    EXPECT_THAT(bindings.conflictsOf("Horn"), ElementsAre("Siren"));
    EXPECT_TRUE(tapDoes("H", "Siren"));
    EXPECT_TRUE(tapDoes("H", "Horn")) << "both still work: the player sees the conflict and decides";
    bindings.set("DriveMode", Slot::Pad, "PadB");
    // Conflicts are gathered over both slots: Horn now shares its pad button with DriveMode and
    // its key with Siren. ElementsAre also fixes the order of the names.
    EXPECT_THAT(bindings.conflictsOf("Horn"), ElementsAre("DriveMode", "Siren"));

    bindings.resetToDefaults();
    for (const game::ControlAction& action : ControlBindings::actions())
        EXPECT_THAT(bindings.conflictsOf(action.name), IsEmpty()) << action.name;
    // The reset writes the default into the store and does not remove the entry; a removed one
    // would read as the empty fallback.
    EXPECT_EQ(prefs.getString("Binding.Siren.Key", ""), "L");
    // Checks the Input as well as the stored value: H must stop working for Siren at once, without
    // a reload.
    EXPECT_FALSE(tapDoes("H", "Siren"));
}

}  // namespace
