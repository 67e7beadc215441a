/*
 * Checks how the UiSystem moves the focus between buttons, sliders and toggles inside a
 * FocusScope, and which keys it takes for itself. The tests build widgets under the fixture's
 * canvas, drive them with pressKey, setFocus, confirm or pointerMove, and read the outcome from
 * focusedName() and from the clicks recorded in script.calls. The result of pressKey tells whether
 * the interface took the key or left it to the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/focus_scope.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using engine::json;
using engine::NavDirection;

class FocusTest : public UiFixture {
protected:
    // A screen of two rows of three buttons, "R0C0" top left to "R1C2" bottom right.
    engine::Entity& grid() {
        // The buttons become children row by row, so tests reach one as children()[row * 3 +
        // column]: index 4 is R1C1 and index 5 is R1C2. Placement has y pointing up, which is why
        // row 1 sits at -150.
        engine::Entity& screen = element("Screen", {}, {1920, 1080});
        screen.addComponent<engine::FocusScope>();
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                button("R" + std::to_string(row) + "C" + std::to_string(column), {(column - 1) * 300.0f, row * -150.0f}, &screen);
        return screen;
    }

    std::string focusedName() const { return ui.focused() ? ui.focused()->entity().name() : "none"; }
};

TEST_F(FocusTest, ArrowKeysWalkTheGridAndConfirmClicksTheFocus) {
    grid();
    EXPECT_EQ(focusedName(), "R0C0") << "the first button in draw order takes the focus";
    // The second Right at R0C2 and the second Up at R0C1 find no neighbour: the focus stays put
    // and does not wrap round.
    const struct {
        const char* key;
        const char* expected;
    } steps[] = {{"Right", "R0C1"}, {"Right", "R0C2"}, {"Right", "R0C2"}, {"Down", "R1C2"},
                 {"Left", "R1C1"},  {"Up", "R0C1"},    {"Up", "R0C1"}};
    for (const auto& step : steps) {
        ui.pressKey(step.key);
        EXPECT_EQ(focusedName(), step.expected) << "after " << step.key;
    }
    EXPECT_TRUE(ui.pressKey("Return"));
    EXPECT_TRUE(ui.pressKey("Space"));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose","R0C1"],["Choose","R0C1"]])"));
}

TEST_F(FocusTest, WithoutAScopeTheKeysAreLeftToTheGame) {
    // A button that could be clicked is present, so the refusals below come from the missing scope
    // and not from an empty canvas.
    button("Pause");
    EXPECT_FALSE(ui.hasFocusScope());
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_FALSE(ui.pressKey("Down"));
    EXPECT_FALSE(ui.pressKey("Return"));
    EXPECT_EQ(script.calls, json::array());
}

TEST_F(FocusTest, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    engine::Entity& screen = grid();
    ui.pressKey("Down");
    engine::Entity& dialog = element("Dialog", {}, {800, 400});
    dialog.addComponent<engine::FocusScope>();
    button("No", {-200, 0}, &dialog);
    engine::Button& yes = button("Yes", {200, 0}, &dialog);
    // "No" comes first in draw order and would get the focus by default; firstSelected overrides
    // that.
    dialog.getComponent<engine::FocusScope>()->firstSelected = &yes;
    EXPECT_EQ(focusedName(), "Yes");
    EXPECT_FALSE(ui.setFocus(screen.transform().children()[0]->entity().getComponent<engine::Button>()))
        << "the screen under the dialog cannot take the focus";
    ui.pressKey("Left");
    EXPECT_EQ(focusedName(), "No");

    dialog.setActive(false);
    EXPECT_EQ(focusedName(), "R1C0") << "the screen remembers its own focus";
}

TEST_F(FocusTest, TheFocusLeavesButtonsThatCannotBeUsedAndSlidersStepUnderLeftAndRight) {
    engine::Entity& screen = grid();
    // No key follows this line: reading the focus again is enough to find it moved off R0C0.
    ui.focused()->interactable = false;
    EXPECT_EQ(focusedName(), "R0C1");

    engine::Entity& e = element("Volume", {0, -400}, {600, 60}, &screen);
    // One key press steps a tenth of the 0 to 1 range: Right takes 0.5 to 0.6, two Lefts take it
    // back to 0.4. Up leaves the slider for the button straight above it.
    auto& volume = e.addComponent<engine::Slider>(0.0f, 1.0f, 0.5f);
    ASSERT_TRUE(ui.setFocus(&volume));
    ui.pressKey("Right");
    EXPECT_FLOAT_EQ(volume.value(), 0.6f);
    ui.pressKey("Left");
    ui.pressKey("Left");
    EXPECT_FLOAT_EQ(volume.value(), 0.4f);
    ui.pressKey("Up");
    EXPECT_EQ(focusedName(), "R1C1");

    auto& toggle = element("Music", {700, -400}, {80, 80}, &screen).addComponent<engine::Toggle>();
    ASSERT_TRUE(ui.setFocus(&toggle));
    ui.confirm();
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(FocusTest, EnterPressesTheRingAndOtherKeysTheirButtonsOnTheScopeOrOverItButNotUnderIt) {
    button("Pause", {0, -450}).key = "Escape";
    // Creation order decides what lies over what: "Pause" is made before the screen and so lies
    // under it, "Skip" after it and so over it.
    engine::Entity& screen = grid();
    // The way forward is bound to Enter, but the ring is on another button.
    screen.transform().children()[5]->entity().getComponent<engine::Button>()->key = "Return";
    button("Skip", {0, 400}).key = "S";
    for (const char* key : {"Return", "KeypadEnter", "Space", "S"}) EXPECT_TRUE(ui.pressKey(key)) << key;
    EXPECT_FALSE(ui.pressKey("Escape")) << "the screen with the focus keeps the keys from what lies under it";
    EXPECT_EQ(script.calls, json::parse(R"([["Choose","R0C0"],["Choose","R0C0"],["Choose","R0C0"],["Choose","Skip"]])"));

    screen.setActive(false);
    // With the screen inactive nothing above "Pause" holds the keys back, so the same Escape now
    // reaches it.
    EXPECT_TRUE(ui.pressKey("Escape"));
    EXPECT_EQ(script.calls.back(), json::parse(R"(["Choose","Pause"])"));
}

TEST_F(FocusTest, ThePointerMovesTheFocusTooSoThatOneButtonIsLit) {
    engine::Entity& screen = grid();
    ui.pointerMove(centreOf(screen.transform().children()[4]->entity()));
    EXPECT_EQ(focusedName(), "R1C1");
}
