// From the splash scene to the main menu: when, with what stored, which objects stay, and that the main
// menu starts once although two objects ask for it.
#include <gmock/gmock.h>

#include "frame/game_settings.h"
#include "frame/sound_manager.h"
#include "game_fixture.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/inspector.h"

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

namespace {

// Boots the game's scenes and steps them in frames of 0.125 s to pin down when the main menu
// appears and which objects survive the change of scene. The fixture's activated list gives the
// order of scenes, while callOnCanvas moves on from a menu by calling one of its script's
// operations by name. A scene has to be booted before frames are stepped, since the expected times
// count from the first frame.
class BootFlowTest : public GameFixture {
protected:
    void callOnCanvas(const std::string& op, const std::string& argument) {
        engine::SceneScript* menu = nullptr;
        for (auto* script : engine::EntityPaths::find(engine, "Canvas")->getComponents<engine::SceneScript>())
            if (script->typeName() == "PlaceholderMenu") menu = script;
        // A failed ASSERT leaves only this helper; the calling test runs on and fails again at its
        // own checks.
        ASSERT_NE(menu, nullptr);
        engine::Inspector in(*menu);
        menu->describe(in);
        in.findOperation(op)->call(engine::json::array({argument}));
    }
};

TEST_F(BootFlowTest, TheMainMenuComesOneSecondAfterTheSplashWithAppOpenStoredAndStartsOnce) {
    // Stays at -1 if the main menu is never activated; the listener reads the preference at the
    // moment of activation, so a value stored later would not count.
    int appOpenAtMenuStart = -1;
    engine.scenes().onSceneActivated([&](engine::Scene& s) {
        if (s.name() == "MainMenu") appOpenAtMenuStart = prefs.getInt("AppOpen");
    });
    boot();
    // Eight frames end at 1.0 s, only 0.875 s after the splash's first frame; the ninth, at 1.125
    // s, completes the full second.
    frames(8);  // the splash's first frame comes at 0.125 s
    EXPECT_EQ(scene(), "Splash");
    frames(1);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(engine.clock().realTime(), 1.125);
    EXPECT_EQ(appOpenAtMenuStart, 1);

    advance(5);  // well past SoundManager's own 2 s hand-over
    // The exact list matters here: a second start of the main menu would add another entry even
    // though the active scene's name stayed the same.
    EXPECT_THAT(activated, ElementsAre("Splash", "MainMenu"));
}

TEST_F(BootFlowTest, APlayerWhoMovedOnBeforeTwoSecondsIsNotPulledBackToTheMainMenu) {
    boot();
    // Twelve frames end at 1.5 s, after the menu came up at 1.125 s but before the 2 s hand-over,
    // which then falls inside the next advance.
    advance(1.5);
    callOnCanvas("GoThroughLoading", "LevelSelection");
    advance(3);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_THAT(activated, ElementsAre("Splash", "MainMenu", "Loading"));
}

TEST_F(BootFlowTest, SoundManagerStillHandsOverWhileItsSceneIsShowing) {
    // With SoundManager alone in the scene, no splash script can be what starts the main menu.
    engine.scenes().add("SoundOnly", [](engine::Scene& s) { s.createEntity("SoundManager").addComponent<game::SoundManager>(); });
    engine.scenes().boot("SoundOnly");
    // Sixteen frames reach 2.0 s with the scene unchanged; the seventeenth, 2 s after the first
    // frame, makes the change.
    advance(2);
    EXPECT_EQ(scene(), "SoundOnly");
    frames(1);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(BootFlowTest, TheLongLivedObjectsOutliveTheSplash) {
    boot();
    advance(2);
    std::vector<std::string> kept;
    for (engine::Entity* root : engine.scenes().persistentScene().roots()) kept.push_back(root->name());
    EXPECT_THAT(kept, IsSupersetOf({"SoundManager", "GameSettings", "SoundAndMusicController", "PushNotification",
                                    "AdsHandler", "RewardsScript", "AdmobAds", "VelmoAds"}));
    EXPECT_EQ(engine.countOfType<game::SoundManager>(), 1);
}

TEST_F(BootFlowTest, ALaterGameSettingsTakesOverAndTheFirstStaysAliveUnread) {
    boot();
    frames(1);
    game::GameSettings* first = game::GameSettings::Instance.get();
    ASSERT_NE(first, nullptr);
    auto& second = engine.createEntity("MoreSettings").addComponent<game::GameSettings>();
    second.pausedTimeScale = 0.5f;
    // Reading the value set on the second object through Instance shows that Instance now refers
    // to it, while the first still exists.
    EXPECT_EQ(game::GameSettings::Instance->pausedTimeScale, 0.5f);
    advance(2);
    EXPECT_EQ(engine.countOfType<game::GameSettings>(), 2);
    EXPECT_EQ(first->entity().scene().name(), "DontDestroyOnLoad");
}

}  // namespace
