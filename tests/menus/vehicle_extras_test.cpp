/*
 * Checks two small vehicle components on entities of an empty scene: one shows a single asset set
 * out of several, the other reveals colour swatches and opens a menu when the colour is locked. A
 * log sink collects the lines for checking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/garage/jeep_assets_implementation.h"
#include "menus/level_select/lock_controller.h"
#include "platform/engine/engine.h"

namespace {

class VehicleExtrasTest : public ::testing::Test {
protected:
    VehicleExtrasTest() {
        engine.log().addSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
        engine.scenes().add("Bare", [](engine::Scene&) {});
        engine.scenes().boot("Bare");
    }

    engine::Engine engine;
    std::vector<std::string> lines;
};

TEST_F(VehicleExtrasTest, ExactlyTheChosenAssetSetShows) {
    auto& assets = engine.createEntity("Vehicle").addComponent<game::JeepAssetsImplementation>();
    for (int i = 0; i < 3; ++i) assets.JeepAssets.push_back(engine.createEntity("Set" + std::to_string(i)));
    // The sets are numbered 0 to 2, so 7 matches none and must hide all three. Going from 2 to 0
    // also shows that the earlier choice is switched off.
    for (int chosen : {2, 0, 7}) {
        assets.AssetShow(chosen);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(assets.JeepAssets[i]->activeSelf(), i == chosen) << chosen;
    }
}

TEST_F(VehicleExtrasTest, ALockedColourOpensTheMenuAndEveryColourShowsItsFirstChild) {
    auto& colours = engine.createEntity("Colours").addComponent<game::LockController>();
    colours.Menu = engine.createEntity("Menu");
    colours.Menu->setActive(false);
    for (int i = 0; i < 2; ++i) {
        engine::Entity& colour = engine.createEntity("Colour" + std::to_string(i));
        // Starts hidden, so that colourCheck is what makes it active.
        engine.createEntity("Swatch", &colour.transform()).setActive(false);
        colours.colours.push_back(colour);
    }
    colours.colourCheck();
    for (auto& colour : colours.colours) EXPECT_TRUE(colour->transform().child(0).entity().activeSelf());

    // The unlocked case comes first: once the menu is open, a call that does nothing could not be
    // told from one that opens it.
    colours.isColourLocked = false;
    colours.selectColour();
    EXPECT_FALSE(colours.Menu->activeSelf());
    colours.isColourLocked = true;
    colours.selectColour();
    EXPECT_TRUE(colours.Menu->activeSelf());
    EXPECT_EQ(lines.back(), "menu is open.");
}

}  // namespace
