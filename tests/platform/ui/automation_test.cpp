/*
 * Checks the ways to work the interface other than by pointer: by the handler a button is bound
 * to, by key, and by naming the widget's entity. The calls return whether they found a widget they
 * could use, and the handlers append to script.calls, so the tests compare both the answers and
 * the exact order of calls. A button made by button() comes with a handler that passes its own
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using engine::json;

class AutomationTest : public UiFixture {};

TEST_F(AutomationTest, ClickHandlerPicksTheFirstActiveInteractableButtonBoundThatWay) {
    auto bind = [&](const std::string& name, const std::string& level) -> engine::Button& {
        engine::Button& b = button(name);
        b.onClick.add(script, "Choose", json::array({level}));
        return b;
    };
    // The hidden and the locked button come first on purpose: a search that ignored their state
    // would pick one of them instead of "First".
    bind("Hidden", "Forest").entity().setActive(false);
    bind("Locked", "Forest").interactable = false;
    bind("First", "Forest");
    bind("Second", "Forest");
    bind("Desert", "Desert");

    EXPECT_TRUE(ui.clickHandler("MenuScript.Choose", json("Desert")));
    // The argument may be a bare value or a list of arguments. Left out, as on the next line, it
    // matches any binding, so the first usable button is clicked.
    EXPECT_TRUE(ui.clickHandler("MenuScript.Choose", json::array({"Forest"})));
    EXPECT_TRUE(ui.clickHandler("MenuScript.Choose"));
    EXPECT_FALSE(ui.clickHandler("MenuScript.Choose", json("Swamp")));
    EXPECT_FALSE(ui.clickHandler("MenuScript.RestartBtnClicked"));
    // Each click runs every handler of the chosen button: its own name first, then the bound level.
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Desert"], ["Choose", "Desert"],
        ["Choose", "First"], ["Choose", "Forest"], ["Choose", "First"], ["Choose", "Forest"]])"));
}

TEST_F(AutomationTest, AKeyClicksTheTopmostActiveButtonBoundToIt) {
    engine::Button& pause = button("Pause");
    pause.key = "Escape";
    engine::Entity& dialog = element("Dialog", {}, {800, 600});
    button("Close", {}, &dialog).key = "Escape";
    button("Play");

    EXPECT_TRUE(ui.pressKey("Escape"));
    // With the dialog hidden its Close button no longer counts, and the same key falls through to
    // Pause.
    dialog.setActive(false);
    EXPECT_TRUE(ui.pressKey("Escape"));
    EXPECT_FALSE(ui.pressKey("Space"));
    EXPECT_FALSE(ui.pressKey(""));  // buttons without a key are not bound to "no key"
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Close"], ["Choose", "Pause"]])"));
}

TEST_F(AutomationTest, DriverClicksGoStraightToTheWidgetButRespectItsState) {
    engine::Button& play = button("Play");
    engine::Entity& curtain = element("Curtain", {}, {1920, 1080});  // covers the button
    curtain.addComponent<engine::Image>();
    auto& music = element("Music", {}, {80, 80}).addComponent<engine::Toggle>(false);
    music.onValueChanged.add(script, "SetMusic");
    auto& volume = element("Volume", {}, {400, 40}).addComponent<engine::Slider>(0.0f, 10.0f, 5.0f);

    // Adds no call to the list checked at the end; the one "Play" there comes from the direct
    // click below.
    clickAt(centreOf(play.entity()));  // the pointer hits the curtain
    EXPECT_TRUE(ui.click(play.entity()));
    EXPECT_TRUE(ui.setToggle(music.entity(), true));
    EXPECT_TRUE(ui.setToggle(music.entity(), true));  // unchanged: no second call
    // A value beyond the range is accepted and held at the slider's maximum of 10, not refused.
    EXPECT_TRUE(ui.setSlider(volume.entity(), 12));
    EXPECT_EQ(volume.value(), 10);
    EXPECT_FALSE(ui.click(curtain));  // nothing to click on a plain image

    music.interactable = false;
    volume.entity().setActive(false);
    EXPECT_FALSE(ui.setToggle(music.entity(), false));
    EXPECT_FALSE(ui.setSlider(volume.entity(), 1));
    EXPECT_TRUE(music.isOn());
    EXPECT_EQ(volume.value(), 10);
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Play"], ["SetMusic", true]])"));
}
