/*
 * Runs a script that draws one label per GUI pass for three frames, then checks that the item list
 * holds a single label rather than three.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace {

// Draws the lap time every GUI pass, as an on-screen debug readout would.
class LapReadout : public engine::SceneScript {
public:
    void onGui() override {
        engine().services().get<engine::UiSystem>().gui().label({20, 20, 300, 40}, "Lap 1", 24, engine::Color::black());
    }
};

}  // namespace

class ImmediateGuiTest : public UiFixture {};

TEST_F(ImmediateGuiTest, EachFrameShowsOnlyWhatItsGuiPassDrew) {
    engine.createEntity("Readout").addComponent<LapReadout>();
    for (int frame = 0; frame < 3; ++frame) {
        // Called ahead of each step, whose GUI pass runs onGui(); the items are read after the
        // last step, before another frame begins.
        ui.beginFrame();
        engine.step(1.0 / 60);
    }
    ASSERT_EQ(ui.gui().items().size(), 1u);
    const engine::GuiItem& label = ui.gui().items()[0];
    EXPECT_EQ(label.kind, engine::GuiItem::Kind::Label);
    EXPECT_EQ(label.text, "Lap 1");
    EXPECT_EQ(label.rect, (engine::Rect{20, 20, 300, 40}));
}
