/*
 * Drives the UI through pointer events at screen pixels and checks which widget reacts. A press
 * and its release go through pointerDown() and pointerUp(), with pointerMove() for hovering and
 * dragging; results show in the script's recorded calls and in what UiSystem reports as hovered,
 * pressed or hit. Positions follow from the 1920x1080 screen, whose centre is (960, 540).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using engine::json;
using engine::SelectionState;
using engine::Vec2;

class PointerTest : public UiFixture {};

TEST_F(PointerTest, ClicksReachOnlyActiveInteractableButtonsWithLiveTargets) {
    // `spoil` changes one condition just before the click. The two flags are separate because a
    // button can click while its handler has nothing to run on.
    struct Case {
        std::string what;
        std::function<void(engine::Button&, MenuScript&)> spoil;
        bool buttonClicks;
        bool handlerRuns;
    };
    const std::vector<Case> cases{
        {"a live button", [](engine::Button&, MenuScript&) {}, true, true},
        {"under an inactive panel",
         [](engine::Button& b, MenuScript&) { b.transform().parent()->entity().setActive(false); }, false, false},
        {"not interactable", [](engine::Button& b, MenuScript&) { b.interactable = false; }, false, false},
        // The button still clicks; the handler of a destroyed script is skipped without a word.
        {"its target destroyed", [this](engine::Button&, MenuScript& m) { engine.destroyNow(m.entity()); }, true, false},
    };
    for (const auto& c : cases) {
        MenuScript& menu = engine.createEntity("Game").addComponent<MenuScript>();
        engine::Entity& panel = element("Panel", {}, {600, 400});
        engine::Entity& e = element("Restart", {}, {200, 80}, &panel);
        e.addComponent<engine::Image>();
        auto& restart = e.addComponent<engine::Button>();
        restart.onClick.add(menu, "RestartBtnClicked");
        // Taken before spoil() runs, so the point clicked does not depend on the state it leaves
        // behind.
        Vec2 centre = centreOf(e);
        c.spoil(restart, menu);

        clickAt(centre);
        EXPECT_EQ(ui.click(e), c.buttonClicks) << c.what;
        EXPECT_EQ(menu.calls.size(), c.handlerRuns ? 2u : 0u) << c.what << ": pointer and driver each click once";
        engine.destroyNow(panel);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PointerTest, AClickIsADownAndAnUpOnTheSameButton) {
    engine::Button& easy = button("Easy", {-300, 0});
    engine::Button& hard = button("Hard", {300, 0});
    engine::Entity& empty = element("Gap", {0, 300}, {50, 50});

    // Neither pair is a click: the first goes down on another button, the second on an entity that
    // is no button.
    ui.pointerDown(centreOf(easy.entity()));
    ui.pointerUp(centreOf(hard.entity()));
    ui.pointerDown(centreOf(empty));
    ui.pointerUp(centreOf(hard.entity()));
    EXPECT_EQ(script.calls, json::array());

    ui.pointerDown(centreOf(hard.entity()));
    ui.pointerMove(centreOf(easy.entity()));  // wandering off and back still clicks
    ui.pointerUp(centreOf(hard.entity()));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Hard"]])"));
}

TEST_F(PointerTest, TheTopmostTargetTakesThePointer) {
    button("Below");
    engine::Button& above = button("Above", {50, 0});
    element("Label", {}, {100, 40}, &above.entity()).addComponent<engine::Text>("Go");
    // Buttons are 200 wide, so Below spans x 860..1060 and Above 910..1110. 935 lies on both but
    // left of the label, 870 on Below alone, and 1010 on the label, which spans 960..1060.
    const Vec2 overlap{935, 540}, belowOnly{870, 540}, onLabel{1010, 540};

    clickAt(overlap);  // the later sibling draws on top
    clickAt(onLabel);  // a label clicks the button it belongs to
    clickAt(belowOnly);
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Above"], ["Choose", "Above"], ["Choose", "Below"]])"));

    // A canvas made later but sorted lower lies beneath; sorted higher, its veil blocks unless see-through.
    engine::Entity& dialog = engine.createEntity("Dialog");
    // Sorts under the fixture's canvas, whose order is 0, although it was created later.
    auto& dialogCanvas = dialog.addComponent<engine::Canvas>(-5);
    engine::Entity& veil = element("Veil", {}, {1920, 1080}, &dialog);
    auto& veilImage = veil.addComponent<engine::Image>(engine::Color{0, 0, 0, 0.3f});
    clickAt(overlap);
    dialogCanvas.sortOrder = 10;
    veilImage.raycastTarget = false;
    clickAt(overlap);
    veilImage.raycastTarget = true;
    clickAt(overlap);
    // The veil is the topmost hit but carries no widget, so the pointer finds nothing to select,
    // and the buttons beneath are not offered instead.
    EXPECT_EQ(ui.raycast(overlap), &veil);
    EXPECT_EQ(ui.selectableAt(overlap), nullptr);
    // Three clicks came before the dialog, one with it underneath and one with raycastTarget off;
    // the last click was blocked and added nothing.
    EXPECT_EQ(script.calls.size(), 5u);
    EXPECT_EQ(script.calls.back(), json::parse(R"(["Choose", "Above"])"));
}

TEST_F(PointerTest, HoverAndPressedFollowThePointerForTheRenderer) {
    engine::Button& play = button("Play", {-300, 0});
    engine::Button& quit = button("Quit", {300, 0});
    quit.interactable = false;

    ui.pointerMove(centreOf(play.entity()));
    EXPECT_EQ(ui.hovered(), &play);
    EXPECT_EQ(ui.stateOf(play), SelectionState::Highlighted);
    ui.pointerDown(centreOf(play.entity()));
    EXPECT_EQ(ui.pressed(), &play);
    EXPECT_EQ(ui.stateOf(play), SelectionState::Pressed);
    // Releasing away from the button also moves the pointer there, so the state falls to Normal
    // and not back to Highlighted.
    ui.pointerUp({0, 0});
    EXPECT_EQ(ui.pressed(), nullptr);
    EXPECT_EQ(ui.stateOf(play), SelectionState::Normal);

    // No pointerMove() comes first: pointerDown() updates the hovered widget by itself.
    ui.pointerDown(centreOf(quit.entity()));  // hovered, but a disabled button is never pressed
    EXPECT_EQ(ui.hovered(), &quit);
    EXPECT_EQ(ui.pressed(), nullptr);
    EXPECT_EQ(ui.stateOf(quit), SelectionState::Disabled);
}

TEST_F(PointerTest, TogglesFlipAndSlidersFollowTheDrag) {
    engine::Entity& music = element("Music", {0, 200}, {80, 80});
    // Starts on, so one click reports false.
    auto& toggle = music.addComponent<engine::Toggle>(true);
    toggle.onValueChanged.add(script, "SetMusic");
    engine::Entity& volume = element("Volume", {0, -200}, {400, 40});  // x 760..1160 on screen
    auto& slider = volume.addComponent<engine::Slider>(0.0f, 1.0f, 0.5f);
    slider.onValueChanged.add(script, "SetVolume");

    clickAt(centreOf(music));
    // The position along the width sets the value: (860 - 760) / 400 = 0.25, and 1060 gives 0.75.
    // An offset of -200 lies below the centre, hence y = 740.
    ui.pointerDown({860, 740});
    ui.pointerMove({1060, 740});
    ui.pointerMove({5000, 740});  // past the end: pinned at the maximum
    ui.pointerUp({5000, 740});
    // At the left end this would report 0 if the drag were still going on.
    ui.pointerMove({760, 740});   // released: no longer dragging
    EXPECT_EQ(script.calls, json::parse(R"([["SetMusic", false], ["SetVolume", 0.25], ["SetVolume", 0.75],
                                             ["SetVolume", 1.0]])"));
    EXPECT_FALSE(toggle.isOn());
}
