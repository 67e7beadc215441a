// The controls screen in the main menu as the window's input reaches it: the key or pad button that chose
// a row is on its way down as the wait begins and must not bind itself; over the menu the pad's buttons are
// both menu keys and pad inputs, and the pad input is what binds; the pad's B binds while a pad input is
// awaited, and only the back key alone ends a wait.
#include <gtest/gtest.h>

#include "frame/control_bindings.h"
#include "frame/player_settings.h"
#include "menus/main_menu/controls_screen.h"
#include "menus/menus_fixture.h"

namespace {

using Slot = game::ControlBindings::Slot;

class ControlsScreenTest : public MenusFixture {
protected:
    ControlsScreenTest() {
        engine.services().provide(bindings);
        engine.services().provide(settings);
        toMainMenu();
        ui.clickHandler("MainMenuButtonHandler.SettingsBtnPressed", std::nullopt);
        at("Canvas/ControlsScreen").setActive(true);
        frames(1);
    }

    // As the window hands over a press: the key goes down with the next frame, its menu answer at once.
    void press(std::initializer_list<const char*> inputs, const char* menuKey = nullptr) {
        for (const char* input : inputs) engine.input().press(input);
        if (menuKey) ui.pressKey(menuKey);
        frames(1);
        for (const char* input : inputs) engine.input().release(input);
        frames(1);
    }
    void focusOn(const std::string& path) { ASSERT_TRUE(ui.setFocus(at(path).getComponent<engine::Button>())) << path; }
    std::string waiting() { return screen().waitingFor(); }
    game::ControlsScreen& screen() { return at("Canvas/ControlsScreen").requireComponent<game::ControlsScreen>(); }

    game::ControlBindings bindings{prefs, engine.input(), engine.log()};
    game::PlayerSettings settings{{prefs, engine.log(), *audio, device.display, device.qualityLevels}};
};

TEST_F(ControlsScreenTest, TheKeyThatChoseTheRowDoesNotBindItselfAndTheNextOneDoes) {
    const std::string row = "Canvas/ControlsScreen/Panel/DrivingRows/Handbrake/Key";
    focusOn(row);
    press({"Return"}, "Return");
    EXPECT_EQ(waiting(), "Handbrake");
    press({"LeftShift"}, "LeftShift");
    EXPECT_EQ(waiting(), "");
    EXPECT_EQ(bindings.input("Handbrake", Slot::Key), "LeftShift");
    EXPECT_EQ(ui.focused(), at(row).getComponent<engine::Button>()) << "the focus stays on the row";
}

TEST_F(ControlsScreenTest, OverTheMenuThePadInputBindsAndBIsAPadInputWhileOneIsAwaited) {
    focusOn("Canvas/ControlsScreen/Panel/CabinRows/Horn/Pad");
    press({"PadA", "Return"}, "Return");  // A over a menu: the pad input and the menu's confirm key
    EXPECT_EQ(waiting(), "Horn");
    press({"PadB", "Escape"}, "Escape");
    EXPECT_EQ(bindings.input("Horn", Slot::Pad), "PadB");
    EXPECT_TRUE(shown("Canvas/ControlsScreen")) << "B was the input, not the way back";

    focusOn("Canvas/ControlsScreen/Panel/CabinRows/Horn/Key");
    press({"Return"}, "Return");
    press({"PadX", "Return"}, "Return");  // a pad button while a key is awaited binds nothing
    EXPECT_EQ(waiting(), "Horn");
    press({"Escape"}, "Escape");
    EXPECT_EQ(waiting(), "");
    EXPECT_EQ(bindings.input("Horn", Slot::Key), "H");
    EXPECT_TRUE(shown("Canvas/ControlsScreen"));
    EXPECT_TRUE(shown("Canvas/SettingDialogueBox"));
}

}  // namespace
