// Pause and resume by the time scale, and every way out of a level through the loading scene; the two
// overlay closers.
#include "gameplay/hud/gameplay_key_disabler.h"
#include "gameplay/hud/objective_screen_disabler.h"
#include "gameplay_fixture.h"

using ::testing::Contains;

namespace {

// Presses the in-level buttons, mostly in a running level and once on a bare handler with its own
// preference store, and checks what they leave behind: time scale, banner requests, stored level
// and next scene. The lookups need a loaded scene, so play() comes before them. Leaving a level is
// a relay: the button stores the target scene's name, the loading scene is up one frame later, and
// it gives way to the target once its bar has run.
class ButtonsTest : public GameplayFixture {
protected:
    game::GamePlayButtonHandler& buttons() { return *engine.findObjectOfType<game::GamePlayButtonHandler>(); }
    int clicks() { return find("SoundManager").requireComponent<engine::SoundSource>().plays(); }
};

TEST_F(ButtonsTest, PauseSlowsTimeToAThousandthAndResumeRestoresItWithTheCountdownBarelyMoved) {
    play();
    takeOver();
    const int clicked = clicks();
    const int largeBanners = largeBannerRequests();
    const int topBanners = topBannerRequests();
    buttons().PauseBtnClicked();
    EXPECT_TRUE(active("HUD/PauseScreen"));
    EXPECT_EQ(timeScale(), 0.001f);
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_TRUE(interstitialShowing());
    // At a scale of 0.001 these 500 s take 0.5 s off the countdown, so about 89.5 s are left and
    // the text still reads 01:30; the next 500 bring it to 89.
    advance(500);  // half a second of game time
    EXPECT_EQ(timerText(), "01:30");
    advance(500);
    EXPECT_EQ(timerText(), "01:29") << "a thousand seconds paused are one second of countdown";
    buttons().ResumeBtnClicked();
    EXPECT_FALSE(active("HUD/PauseScreen"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(topBannerRequests(), topBanners + 1);
    EXPECT_EQ(clicks(), clicked + 2);
}

TEST_F(ButtonsTest, WithoutAPauseScreenTheTimeScaleChangesAnyway) {
    play();
    buttons().pauseScreen = nullptr;
    buttons().PauseBtnClicked();
    EXPECT_EQ(timeScale(), 0.001f);
    buttons().ResumeBtnClicked();
    EXPECT_EQ(timeScale(), 1);
    // Once from the pause press and once from the resume press: each reports the missing screen
    // and still sets the time scale.
    EXPECT_THAT(errors(), Contains("Pause Screen Missing!!!").Times(2));
}

TEST_F(ButtonsTest, NextLevelRaisesOnlyTheSetsSelectedLevelBoundedByTheStoredCount) {
    struct Case {
        int set;
        int stored;
        int totalLevels;  // -1: absent, so 10
        int expected;
    };
    // The last level is the total less one: with 6 levels, 4 goes to 5 and 5 stays. A total of 0
    // gives 0, and -4 + 1 = -3 is raised to 0. Set 7 uses the third key, like set 2.
    const Case cases[] = {
        {0, 3, -1, 4}, {0, 9, -1, 9}, {0, 9, 10, 9}, {1, 4, 6, 5}, {1, 5, 6, 5},
        {2, 0, -1, 1}, {7, 2, -1, 3}, {0, 2, 0, 0},  {0, -4, -1, 0},
    };
    const char* keys[] = {"SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " stored " << c.stored << " total " << c.totalLevels);
        engine::MemoryPrefsStore fresh;
        // The handler finds its store through the services, so the row's store has to be provided
        // before the press. The fixture's own store goes back in before this one dies at the end
        // of the iteration.
        engine.services().provide<engine::PrefsStore>(fresh);
        fresh.setInt("EnvironmentType", c.set);
        const char* key = keys[std::min(c.set, 2)];
        fresh.setInt(key, c.stored);
        if (c.totalLevels >= 0) fresh.setInt("TotalLevels", c.totalLevels);
        game::GamePlayButtonHandler& handler = add("Handler").addComponent<game::GamePlayButtonHandler>();
        handler.NextLevelBtnClicked();
        EXPECT_EQ(fresh.getInt(key), c.expected);
        for (const char* other : keys) {
            // Comparing pointers is enough here, because key was taken from this same array.
            if (other != key) {
                EXPECT_FALSE(fresh.find(other)) << other;
            }
        }
        EXPECT_EQ(fresh.getString("SceneToLoad", ""), "GamePlay");
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.destroy(handler.entity());
    }
}

TEST_F(ButtonsTest, EveryWayOutGoesThroughLoadingAtNormalSpeed) {
    struct Case {
        void (game::GamePlayButtonHandler::*button)();
        const char* scene;
        double barSeconds;
        int levelAfter;  // from level 4
    };
    const Case cases[] = {{&game::GamePlayButtonHandler::RestartBtnClicked, "GamePlay", 12, 4},
                          {&game::GamePlayButtonHandler::NextLevelBtnClicked, "GamePlay", 12, 5},
                          {&game::GamePlayButtonHandler::BackToHomeBtnClicked, "MainMenu", 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Stored again for each row, since the next-level row leaves 5 behind.
        prefs.setInt("SelectedLevel", 4);
        play();
        // Failing first slows the clock, so the check for a scale of 1 proves that the button
        // restores it.
        controller().levelFailed();  // from behind the failure screen's slowed clock
        const int clicked = clicks();
        (buttons().*c.button)();
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(clicks(), clicked + 1);
        EXPECT_EQ(prefs.getString("SceneToLoad", ""), c.scene);
        EXPECT_EQ(prefs.getInt("SelectedLevel"), c.levelAfter);
        frames(1);
        EXPECT_EQ(scene(), "Loading");
        advance(c.barSeconds + kDt);
        EXPECT_EQ(scene(), c.scene);
    }
}

// The key hints wait for the tour and the objective, so the opening screens come one at a time.
TEST_F(ButtonsTest, TheKeyScreenShowsOnceThePlayerTakesOverAndTheOverlaysCloseOnTheirButtons) {
    // The hook runs while play() builds the level, so it has to be assigned first. The key screen
    // starts hidden, which makes its later appearance the work of the disabler script.
    course = [](engine::Scene& scene, game::GameController& c) {
        engine::Entity& keys = scene.createEntity("KeyScreen");
        keys.setActive(false);
        scene.createEntity("KeyHints").addComponent<game::GameplayKeyDisabler>().KeyScreen = keys;
        scene.createEntity("StartButton").addComponent<game::ObjectiveScreenDisabler>().ObjectiveScreen = c.objectiveScreen;
    };
    play();
    EXPECT_FALSE(active("KeyScreen"));
    takeOver();
    frames(1);
    EXPECT_TRUE(active("KeyScreen"));
    engine.findObjectOfType<game::GameplayKeyDisabler>()->DisbletheKeyScreen();
    frames(1);
    EXPECT_FALSE(active("KeyScreen"));  // once put away, it stays away
    EXPECT_FALSE(active("KeyScreen"));
    // Switched on by hand so that the closer has an open screen to close.
    find("HUD/ObjectiveScreen").setActive(true);
    engine.findObjectOfType<game::ObjectiveScreenDisabler>()->OnStartButtonClicked();
    EXPECT_FALSE(active("HUD/ObjectiveScreen"));
}

}  // namespace
