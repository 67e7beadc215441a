// The loading scene: a bar that fills over a fixed real time while the target waits at its gate, and what
// happens to a name it does not know.
#include <gmock/gmock.h>

#include "boot/loading_manager.h"
#include "game_fixture.h"
#include "platform/engine/entity_paths.h"
#include "platform/ui/image.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the loading scene frame by frame on the full fixture and checks when it hands over, to
// which scene, and what it shows, logs and requests meanwhile. A test stores a name under
// SceneToLoad, enters the scene, then advances by exact eighths of a second up to the frame before
// the switch and one beyond. GamePlay takes 12 seconds, the other targets 8.
class LoadingManagerTest : public GameFixture {
protected:
    LoadingManagerTest() {
        boot();
        advance(3);  // into the main menu, with both hand-overs behind
    }

    // Loads the loading scene at once; returns when its first frame has run.
    void enterLoading() {
        engine.loadScene("Loading");
        frames(2);
    }

    // Looked up again on each call, because entering the scene again builds a new bar. Use it only
    // while the loading scene is active, as the result of the search is not checked.
    engine::Image& line() {
        return engine::EntityPaths::find(engine, "LoadingScreen/LoadingBar/LoadingLine")->requireComponent<engine::Image>();
    }
    float bar() { return line().fillAmount(); }

    int requests(const char* banner) { return ads.state()["primary"][banner]["requests"].get<int>(); }
};

TEST_F(LoadingManagerTest, TheSwitchComesAfterTheFixedRealTimeWhateverTheTimeScale) {
    struct Case {
        const char* stored;  // nullptr: "SceneToLoad" absent
        const char* scene;
        double seconds;
        double timeScale;
    };
    // The row without a stored name has to come first: later rows write SceneToLoad and it stays
    // in the preferences. With a time scale of 0.001, a bar running on scaled time would need 8000
    // seconds instead of 8.
    const Case cases[] = {
        {nullptr, "GamePlay", 12, 1},
        {"MainMenu", "MainMenu", 8, 1},
        {"LevelSelection", "LevelSelection", 8, 0.01},
        {"VehicleSelection", "VehicleSelection", 8, 0.001},
        {"GamePlay", "GamePlay", 12, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        if (c.stored) prefs.setString("SceneToLoad", c.stored);
        engine.clock().setTimeScale(c.timeScale);
        std::size_t mark = logged.size();
        enterLoading();
        EXPECT_EQ(bar(), 0);
        EXPECT_THAT(errorsSince(mark), IsEmpty());
        EXPECT_THAT(infoSince(mark), Contains(std::string("wHAT IS scene name ") + c.scene));
        advance(c.seconds / 2);
        EXPECT_FLOAT_EQ(bar(), 0.5f);
        // For 12 seconds this makes 48 + 47 = 95 frames, and the single frame further down is the
        // 96th.
        advance(c.seconds / 2 - kDt);
        EXPECT_EQ(scene(), "Loading") << "one frame before the time is up";
        frames(1);
        EXPECT_EQ(scene(), c.scene);
        engine.clock().setTimeScale(1);
    }
}

TEST_F(LoadingManagerTest, TheBarStartsAtZeroOnEveryEntryAndOnEveryNewRequest) {
    prefs.setString("SceneToLoad", "GamePlay");
    enterLoading();
    advance(11);
    EXPECT_GT(bar(), 0.9f);
    // Asked with 11 of 12 seconds gone. Had the old request survived, GamePlay would come up one
    // second later, which the check on the activated scenes would catch.
    engine.findObjectOfType<game::LoadingManager>()->LoadScene("MainMenu");
    EXPECT_EQ(bar(), 0);
    advance(8 - kDt);
    EXPECT_EQ(scene(), "Loading") << "the first request no longer counts";
    frames(1);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_THAT(activated, Contains("GamePlay").Times(0));

    enterLoading();
    EXPECT_EQ(bar(), 0);
}

TEST_F(LoadingManagerTest, ANameItDoesNotLoadGoesToTheMainMenuWithAnError) {
    // "Loading" is a real scene but is refused as a target. The empty name is a stored value, so
    // it does not fall back to GamePlay as an absent key does.
    for (const char* name : {"Nowhere", "Loading", ""}) {
        SCOPED_TRACE(name);
        prefs.setString("SceneToLoad", name);
        std::size_t mark = logged.size();
        enterLoading();
        EXPECT_THAT(infoSince(mark), Contains(std::string("wHAT IS scene name ") + name));
        EXPECT_THAT(errorsSince(mark), ElementsAre(std::string("Loading: there is no scene \"") + name +
                                                   "\" to load; going to \"MainMenu\" instead"));
        advance(8);
        EXPECT_EQ(scene(), "MainMenu");
    }
}

TEST_F(LoadingManagerTest, AsksForTheLargeBannerAtTheStartAndTheTopBannerWhenItLetsTheSceneIn) {
    prefs.setString("SceneToLoad", "MainMenu");
    // Counted from here because booting through the earlier scenes may already have asked for
    // banners.
    int large = requests("largeBanner"), top = requests("banner");
    enterLoading();
    EXPECT_EQ(requests("largeBanner"), large + 1);
    EXPECT_EQ(requests("banner"), top);
    advance(8);
    EXPECT_EQ(requests("banner"), top + 1);
}

}  // namespace
