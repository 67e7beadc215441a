// Completion and failure: coins, unlocking, the result screens behind the slowed clock, the best time, and
// the smaller operations the triggers and buttons use.
#include "gameplay_fixture.h"

using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

// Plays a level through the shared gameplay fixture, ends it by calling the controller as triggers
// and buttons would, and reads the result from stored preferences, screens, sounds, ads, the log
// and the clock. The first outcome of a run stands: later completions or failures are only logged
// or ignored. Completion waits 1.5 seconds before its screen, while failure shows its screen at
// once, and either screen slows the clock to 0.01. Sounds and banners are counted before the call
// and compared afterwards, so earlier ones do not matter.
class OutcomeTest : public GameplayFixture {
protected:
    float speedValue(engine::Entity& car) { return car.requireComponent<engine::CarController>().speedValue(); }
};

TEST_F(OutcomeTest, CompletionPaysAndSlowsTheCarAndShowsItsScreenOneAndAHalfSecondsLater) {
    play();
    // The reference turns false once the entity is destroyed, which is how the test later sees
    // that the vehicle is gone.
    engine::Ref<engine::Entity> car = vehicle();
    const int completeSounds = effectPlays("MissionCompleted");
    const int largeBanners = largeBannerRequests();
    controller().LevelCompleted();
    // The fallback of -1 tells a balance that was never written from one that was.
    EXPECT_EQ(prefs.getInt("TotalCoins", -1), 500) << "from absent";
    EXPECT_FLOAT_EQ(speedValue(*car), 0.01f);
    EXPECT_EQ(effectPlays("MissionCompleted"), completeSounds + 1);
    // Stops one frame short of 1.5 s, so the single frame that follows pins the moment the screen
    // appears.
    advance(1.5 - kDt);
    EXPECT_FALSE(active("HUD/CompleteScreen"));
    EXPECT_TRUE(car);
    frames(1);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    EXPECT_FALSE(car) << "the vehicle is gone behind the screen";
    EXPECT_EQ(timeScale(), 0.01);
    EXPECT_FALSE(active("FollowCamera"));
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_TRUE(interstitialShowing());
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(OutcomeTest, CompletionPaysOnTheBalanceAsItReadsSoADamagedDebtIsForgotten) {
    prefs.setInt("TotalCoins", -500);
    play();
    controller().LevelCompleted();
    // Adding to the raw value would give -500 + 500 = 0; the sum starts from the balance as read,
    // 0 + 500.
    EXPECT_EQ(prefs.getInt("TotalCoins"), 500) << "the menus showed 0; the level adds 500 to that";
    EXPECT_THAT(errors(), Contains("the stored \"TotalCoins\" is -500; the balance reads 0"));
}

TEST_F(OutcomeTest, ARunCompletesOnceAndALaterCompletionPaysNothingAndShowsNothing) {
    // Lets the completion unlock a level: with no total stored the count would not rise, as the -1
    // row in the unlocking test shows.
    prefs.setInt("TotalLevels", 10);
    play();
    const int completeSounds = effectPlays("MissionCompleted");
    const int largeBanners = largeBannerRequests();
    controller().LevelCompleted();
    advance(1);
    // Marks the log's length so that infoSince looks only at lines written after this point.
    const std::size_t before = logged.size();
    controller().LevelCompleted();  // a second goal trigger, before the screen
    EXPECT_EQ(prefs.getInt("TotalCoins"), 500);
    EXPECT_EQ(prefs.getInt("UnlockedLevelsCount"), 1);
    EXPECT_EQ(effectPlays("MissionCompleted"), completeSounds + 1);
    EXPECT_THAT(infoSince(before),
                Contains("GameController: the level has already been completed; a late completion changes nothing"));
    // 1 + 0.5 s makes 1.5 s from the first completion. Had the second call restarted the wait, the
    // screen would still be hidden.
    advance(0.5);
    EXPECT_TRUE(active("HUD/CompleteScreen")) << "on the first completion's time";
    controller().LevelCompleted();  // and one behind the screen, with the vehicle gone
    // 300 s at a time scale of 0.01 is 3 s on the slowed clock, long enough for a second 1.5 s
    // wait to run out if one had begun.
    advance(3 / 0.01);
    EXPECT_EQ(prefs.getInt("TotalCoins"), 500);
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_EQ(ads.state()["shown"].size(), 1u) << "one full-screen ad";
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(OutcomeTest, OnlyTheHighestUnlockedLevelUnlocksItsSuccessorUpToTheTotal) {
    struct Case {
        int set;
        int level;
        int unlocked;
        int total;  // -1: absent
        int expected;
    };
    // In {1, 2, 2, 10, 3} the level played is the highest unlocked, so the count goes from 2 to 3.
    // With 4 unlocked it is a replay and nothing changes. An absent total unlocks nothing, and a
    // count already at the total, as in {0, 1, 1, 1, 1}, stays there.
    const Case cases[] = {
        {1, 2, 2, 10, 3},  {1, 2, 4, 10, 4}, {1, 2, 2, -1, 2}, {0, 9, 9, 10, 10},
        {2, 0, 0, 10, 1},  {0, 0, 0, 1, 1},  {0, 1, 1, 1, 1},
    };
    // One row for each EnvironmentType value, in order: selected level, unlocked count, total. The
    // key names follow no common pattern, so they are spelled out.
    const char* keys[][3] = {{"SelectedLevel", "UnlockedLevelsCount", "TotalLevels"},
                             {"SelectedLevelNew", "UnlockedLevelsCountNew", "TotalLevelsNew"},
                             {"SelectedLevelNew2", "UnlockedLevelsTerrainCountNew", "TotalTerrainLevelsNew"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " level " << c.level << " unlocked " << c.unlocked);
        // An empty store for each case keeps one case's counts from leaking into the next. It must
        // be in place before play(), since the level is chosen from it.
        engine::MemoryPrefsStore fresh;
        engine.services().provide<engine::PrefsStore>(fresh);
        fresh.setInt("EnvironmentType", c.set);
        fresh.setInt(keys[c.set][0], c.level);
        fresh.setInt(keys[c.set][1], c.unlocked);
        if (c.total >= 0) fresh.setInt(keys[c.set][2], c.total);
        play();
        controller().LevelCompleted();
        EXPECT_EQ(fresh.getInt(keys[c.set][1]), c.expected);
        for (int other = 0; other < 3; ++other) {
            if (other != c.set) {
                // The key must be absent, not merely 0: completing a level in one set writes
                // nothing for the others.
                EXPECT_FALSE(fresh.find(keys[other][1]));
            }
        }
        // The controller writes into this very store, which dies at the end of the iteration, so
        // the fixture's own store goes back first.
        engine.services().provide<engine::PrefsStore>(prefs);
    }
}

TEST_F(OutcomeTest, FailureShowsItsScreenAtOnceBehindTheSlowedClock) {
    play();
    engine::Ref<engine::Entity> car = vehicle();
    const int failSounds = effectPlays("MissionFailed");
    const int largeBanners = largeBannerRequests();
    controller().levelFailed();
    EXPECT_TRUE(active("HUD/FailedScreen"));
    EXPECT_EQ(timeScale(), 0.01);
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds + 1);
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_TRUE(interstitialShowing());
    // The screen is there within the call, but the vehicle is checked only after a frame has
    // passed.
    frames(1);
    EXPECT_FALSE(car);
    controller().levelFailed();  // again, with the vehicle gone: the run has failed already
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds + 1);
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(OutcomeTest, ACompletionArrivingAfterAFailureLeavesTheLevelFailed) {
    play();
    controller().levelFailed();
    frames(1);
    const std::size_t before = logged.size();
    controller().LevelCompleted();
    // 200 s at 0.01 is 2 s on the slowed clock, past the 1.5 s after which a completion screen
    // would have appeared.
    advance(200);
    // Looks for the key itself, so even a stored 0 would count as a payment made.
    EXPECT_FALSE(prefs.find("TotalCoins"));
    EXPECT_FALSE(prefs.find("UnlockedLevelsCount"));
    EXPECT_FALSE(active("HUD/CompleteScreen"));
    EXPECT_TRUE(active("HUD/FailedScreen"));
    EXPECT_THAT(infoSince(before), Contains("GameController: the level has already failed; a late completion changes nothing"));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(OutcomeTest, AFailureAfterACompletionChangesNothingAndTheCompletionScreenFollows) {
    play();
    const int failSounds = effectPlays("MissionFailed");
    controller().LevelCompleted();
    const std::size_t before = logged.size();
    controller().levelFailed();
    EXPECT_FALSE(active("HUD/FailedScreen"));
    EXPECT_EQ(timeScale(), 1) << "the car rolls on to the completion screen";
    EXPECT_THAT(infoSince(before),
                Contains("GameController: the level has already been completed; a late failure changes nothing"));
    advance(1.5);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    // The order is reversed here: the completion screen is already up, and the failure must
    // neither replace it nor play its sound.
    controller().levelFailed();  // behind the completion screen
    advance(1);
    EXPECT_FALSE(active("HUD/FailedScreen"));
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds);
    EXPECT_EQ(prefs.getInt("TotalCoins"), 500);
}

TEST_F(OutcomeTest, TheBestTimeIsKeptPerSetAndLevelAndShownWithThisRunsTime) {
    prefs.setInt("EnvironmentType", 1);
    prefs.setInt("SelectedLevelNew", 4);
    const std::string key = game::GameController::bestTimeKey(1, 4);
    EXPECT_EQ(key, "BestTime_1_4");
    struct Run {
        double seconds;
        int bestBefore;  // as the completion screen can show it from the start
        int best;
        bool newBest;
    };
    // The runs share one store, so each bestBefore is the best the previous run left, with -1 for
    // none yet. 55.5 s does not beat 40000 ms; 32.25 s does and becomes 32250.
    for (const Run run : {Run{40, -1, 40000, true}, Run{55.5, 40000, 40000, false}, Run{32.25, 40000, 32250, true}}) {
        SCOPED_TRACE(run.seconds);
        play();
        EXPECT_EQ(controller().bestLevelTimeMs, run.bestBefore);
        advance(run.seconds);
        controller().LevelCompleted();
        controller().LevelCompleted();  // a second completion keeps the first one's time
        EXPECT_EQ(controller().levelRunTimeMs, static_cast<int>(run.seconds * 1000));
        EXPECT_EQ(controller().bestLevelTimeMs, run.best);
        EXPECT_EQ(controller().isNewBestTime, run.newBest);
        EXPECT_EQ(prefs.getInt(key), run.best);
    }
    // The same level number in another set has a key of its own, which stays unwritten.
    EXPECT_FALSE(prefs.find(game::GameController::bestTimeKey(0, 4)));
}

TEST_F(OutcomeTest, TimeBonusesRestartTheCountdownAtTheLevelTimePlusEveryBonusSoFar) {
    play();
    const int sounds = plays("Controller/TimeBonusSound");
    advance(30);
    controller().increasetimeoncheck(20);
    // The level time is 90 s, so after 30 s the countdown stands at 60. It restarts at 90 + 20 =
    // 110 instead of rising to 80.
    EXPECT_EQ(timer().CurrentTime, 110);
    advance(50);
    controller().increasetimeoncheck(20);
    EXPECT_EQ(timer().CurrentTime, 130);
    // The bonus is added to the level time itself, which is why the second one starts from 110 and
    // gives 130, whatever time has run.
    EXPECT_EQ(controller().levelInfo[0].levelTime, 130);
    EXPECT_EQ(plays("Controller/TimeBonusSound"), sounds + 2);
    EXPECT_EQ(controller().Audiotoplay.get(), &find("Controller/TimeBonusSound").requireComponent<engine::SoundSource>());
}

TEST_F(OutcomeTest, ResetLiftsTheCarThreeMetresAndControlsGoOffTogether) {
    play();
    vehicle()->transform().setPosition({4, 5, 6});
    vehicle()->transform().setEulerAngles({0, 33, 0});
    controller().resetCar();
    // Only the height changes, from 5 to 8; the car keeps its place on the ground and its heading.
    EXPECT_EQ(vehiclePosition(), (engine::Vec3{4, 8, 6}));
    EXPECT_NEAR(vehicle()->transform().eulerAngles().y, 33, 1e-3);
    controller().DeactivateControls();
    for (const char* path : {"FollowCamera", "HUD/DrivingControls", "HUD/DrivingControls/Arrows"}) EXPECT_FALSE(active(path)) << path;
    EXPECT_FALSE(vehicle()->activeSelf());
    // Reads the wheel's own flag: it sits under DrivingControls, which is already off, so being
    // hidden would not show that it was switched off too.
    EXPECT_FALSE(find("HUD/DrivingControls/SteeringWheel").activeSelf());
}

}  // namespace
