/*
 * Checks when the rate-us dialog appears, counting arrivals in the main menu and starts of a
 * level, each under its own stored key. The counts live in the store, so they carry on when a
 * scene is loaded again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menus/kit/dialog_templates.h"
#include "menus/kit/game_play_rate_us_handler.h"
#include "menus/kit/rate_us_buttons_handler.h"
#include "menus_fixture.h"

class RateUsTest : public MenusFixture {
protected:
    int dialogs() const { return static_cast<int>(engine.findObjectsOfType<game::RateUsButtonsHandler>().size()); }
    void backToTheMenu() {
        enter("MainMenu");
    }
};

TEST_F(RateUsTest, TheMainMenuAsksOnEveryThirdArrivalUntilThePlayerRates) {
    toMainMenu();
    // The boot is the first arrival, so its values are taken before the loop, which begins at 2.
    std::vector<int> seen{dialogs()}, counts{prefs.getInt("MainmenuRateusCount")};
    for (int arrival = 2; arrival <= 4; ++arrival) {
        backToTheMenu();
        seen.push_back(dialogs());
        counts.push_back(prefs.getInt("MainmenuRateusCount"));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1}));

    backToTheMenu();
    backToTheMenu();
    ASSERT_EQ(dialogs(), 1);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.001);
    ASSERT_TRUE(click("RateUsDialog/Panel/YesButton"));
    EXPECT_EQ(device.urlOpener.opened().back(), "https://play.mudtrack.example/store/apps/details?id=com.mudtrack.offroad");
    EXPECT_EQ(dialogs(), 1) << "rating leaves the dialog up until the player closes it";
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.001) << "and time stands while it is up";
    EXPECT_EQ(prefs.getInt("GameplayRateUsCount"), 5);
    click("RateUsDialog/Panel/NoButton");
    EXPECT_EQ(dialogs(), 0);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1);

    for (int arrival = 0; arrival < 6; ++arrival) {
        backToTheMenu();
        EXPECT_EQ(dialogs(), 0);
    }
    // The count was 0 when the dialog came up and six arrivals add 6, so 11 means that rating left
    // it at 5, past the 3 that brings the dialog up.
    EXPECT_EQ(prefs.getInt("MainmenuRateusCount"), 11);
}

TEST_F(RateUsTest, ALevelAsksOnEveryFourthStartAndAStoredCountAtTheTopDoesNotWrap) {
    engine.scenes().add("Level", [](engine::Scene& scene) {
        scene.createEntity("RateUs").addComponent<game::GamePlayRateUsHandler>().RateUsTemplate = game::rateUsDialogTemplate();
    });
    std::vector<int> seen;
    for (int start = 1; start <= 8; ++start) {
        enter("Level");
        seen.push_back(dialogs());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));

    // This is the largest 32-bit int; adding one would overflow, so the count has to stay put.
    prefs.setInt("GameplayRateUsCount", 2147483647);
    enter("Level");
    EXPECT_EQ(prefs.getInt("GameplayRateUsCount"), 2147483647);
}
