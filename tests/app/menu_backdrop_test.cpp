// The world behind the menus wears the season the player chose, dressed as the level will be, and
// follows a new choice made on the where-to-drive screen.
#include <gtest/gtest.h>

#include "app/program/game_app.h"
#include "gameplay/weather/environment_setting.h"
#include "menus/main_menu/main_menu_button_handler.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Boots a headless game into the main menu, changes the season through the menu or the stored
// preference, and reads the result off the world itself. A few frames run between a change and its
// check, so the world has time to follow.
class MenuBackdropTest : public ::testing::Test {
protected:
    MenuBackdropTest() : game(options()) {
        game.boot();
        game.engine().scenes().load("MainMenu");
        frames(3);
    }

    // Static because the constructor calls it to build `game`, before the fixture is complete.
    static app::LaunchOptions options() {
        app::LaunchOptions o;
        o.drive = o.headless = true;
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game.step(0.05);
    }

    // The season the backdrop's world is dressed in, read from what it shows.
    std::string dressedIn() {
        auto* season = game.engine().findObjectOfType<game::EnvironmentSetting>();
        if (!season) return "not dressed";
        // Compared by address: the ground must wear the very material the setting holds for that
        // season. Ground and snowfall have to agree, and a mix such as desert ground under falling
        // snow reads as "half dressed".
        const engine::Material* ground = &season->ground->requireComponent<engine::MeshRenderer>().material();
        const bool snowing = season->snowParticles && season->snowParticles->activeInHierarchy();
        if (ground == season->groundSnowMaterial.get() && snowing) return "winter";
        if (ground == season->groundDesertMaterial.get() && !snowing) return "desert";
        return "half dressed";
    }

    app::GameApp game;
};

TEST_F(MenuBackdropTest, TheMenuWorldWearsTheStoredSeasonAndFollowsANewChoice) {
    EXPECT_EQ(dressedIn(), "winter") << "a fresh install drives in winter";

    auto* menu = game.engine().findObjectOfType<game::MainMenuButtonHandler>();
    ASSERT_NE(menu, nullptr);
    menu->EnableModeSelectionScreen();
    menu->EnableEnvironmentSelection();
    // In this test 1 stands for desert and 0 for winter.
    menu->ChooseSeason(1);
    frames(3);
    EXPECT_EQ(dressedIn(), "desert");
    menu->ChooseSeason(0);
    frames(3);
    EXPECT_EQ(dressedIn(), "winter") << "back to winter, the snowfall the desert removed is there again";
    EXPECT_EQ(game.engine().findObjectsOfType<game::EnvironmentSetting>().size(), 1u) << "one world behind the menu";

    // Written straight to the preferences while the last menu choice was winter, so desert can
    // come only from the stored value.
    game.prefs().setInt("SelectedSeason", 1);
    game.engine().scenes().load("LevelSelection");
    frames(3);
    EXPECT_EQ(dressedIn(), "desert") << "the level selection stands in front of the same dressed world";
}

}  // namespace
