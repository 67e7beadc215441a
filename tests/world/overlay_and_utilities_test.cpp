// The frame-rate overlay's windows and strip, and the listing of an entity's children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/kit/my_utility_functions_handler.h"
#include "overlays/fps_display.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace {

// Checks the frame-rate overlay by what it draws, and the child listing by the slots it returns.
// The overlay tests provide the UI system as a service, show the overlay, then step the engine
// with a chosen frame time and read the last item drawn. The listing test needs only an engine and
// a few entities.
class FpsDisplayTest : public ::testing::Test {
protected:
    FpsDisplayTest() {
        engine.services().provide(ui);
        game::FpsDisplay::show(engine, true);
    }
    // Runs `n` frames of `dt` real seconds; returns the last overlay drawn.
    engine::GuiItem run(int n, double dt = 1.0 / 60) {
        // The step does the drawing, so each frame is begun before it. At least one frame has to
        // run, as back() needs a list that is not empty.
        for (int i = 0; i < n; ++i) {
            ui.beginFrame();
            engine.step(dt);
        }
        return ui.gui().items().back();
    }

    engine::Engine engine;
    engine::UiSystem ui{engine};
};

TEST_F(FpsDisplayTest, ASteadySixtyFramesASecondReadsSixtyInTheBottomTenthOfTheScreen) {
    // A tenth of 1085 is 108.5; the strip is expected at a whole 108, with its top at 1085 - 108 =
    // 977.
    ui.setScreenSize({1920, 1085});
    engine::GuiItem shown = run(120);
    ASSERT_EQ(shown.text.rfind("FPS:", 0), 0u);
    EXPECT_NEAR(std::stoi(shown.text.substr(4)), 60, 1) << "whole frames over a window a little over 0.2 s";
    EXPECT_EQ(shown.rect, (engine::Rect{0, 1085 - 108, 1920, 108})) << "a 1085 pixel screen gives the strip of a 1080 one";
    EXPECT_FLOAT_EQ(shown.fontSize, 108);
}

TEST_F(FpsDisplayTest, WhileItShowsTheScreensStandAboveItsStrip) {
    ui.setScreenSize({1280, 720});
    EXPECT_FLOAT_EQ(ui.safeArea().height, 720 - 72);
    game::FpsDisplay::show(engine, false);
    engine.step(1.0 / 60);
    EXPECT_FLOAT_EQ(ui.safeArea().height, 720) << "taken down, the strip is free again";
}

TEST_F(FpsDisplayTest, FramesAreCountedAgainstRealTimeWhateverTheGameClockDoes) {
    // Stopped, crawling behind a pause screen or a dialog, slowed behind a result screen, sped up.
    for (double scale : {0.0, 0.001, 0.01, 1.0, 4.0}) {
        engine.clock().setTimeScale(scale);
        // The number starts after the four characters of "FPS:".
        const std::string text = run(30, 1.0 / 30).text;  // a second of real time: windows close in it
        EXPECT_NEAR(std::stoi(text.substr(4)), 30, 1) << "time scale " << scale;
    }
}

TEST(MyUtilityFunctionsHandlerTest, InactiveChildrenLeaveEmptySlotsAtTheEnd) {
    engine::Engine engine;
    engine::Entity& parent = engine.createEntity("Parent");
    for (const char* name : {"A", "B", "C"}) engine.createEntity(name, &parent.transform());
    parent.transform().children()[1]->entity().setActive(false);

    // The result has one slot for each child, active or not: with B switched off, A and C move up
    // and the third slot is empty, so a caller has to test a slot before using it.
    auto active = game::MyUtilityFunctionsHandler::GetAllChildEntities(parent, false);
    ASSERT_EQ(active.size(), 3);
    EXPECT_EQ((std::vector<std::string>{active[0]->name(), active[1]->name()}), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(active[2]);
    EXPECT_EQ(game::MyUtilityFunctionsHandler::GetAllChildEntities(parent, true)[1]->name(), "B");
    EXPECT_TRUE(game::MyUtilityFunctionsHandler::GetAllChildEntities(engine.createEntity("Leaf"), false).empty());
}

}  // namespace
