// The facade: registration, its first frame, which network serves an interstitial, and the app-open dialog.
#include <gmock/gmock.h>

#include "ads_fixture.h"

using engine::AdOutcome;

namespace {

using AdsHandlerTest = AdsFixture;

// Plays the facade's shows against the two simulated networks and reads the result from the
// networks' state, the dialog's active flag and the kept log lines. The order of calls matters:
// fills meant for the first loads are set before the start-up, then the facade is asked for a
// show, and networks.finish ends that ad before another is expected. Request and show counts run
// on from the boot of each test's own engine, so one interstitial request stands for the start-up
// load alone, and a second means that something asked again.
TEST_F(AdsHandlerTest, ASecondFacadeIsRefusedAndTheFirstStaysInCharge) {
    boot();
    game::AdsHandler* first = &facade();
    engine.createEntity("Late").addComponent<game::AdsHandler>();
    EXPECT_TRUE(logged("Already Instance defined"));
    EXPECT_EQ(&facade(), first);
    EXPECT_EQ(first->entity().scene().name(), "DontDestroyOnLoad");
}

TEST_F(AdsHandlerTest, TheFirstFrameKeepsTheScreenAwakeAndSwitchesTheTraceLinesOffButNotTheFaults) {
    boot();
    // Checked before any frame is stepped: booting the scene leaves the log on, and it is the
    // first step that switches it off.
    EXPECT_TRUE(engine.log().enabled());
    frames(1);
    EXPECT_TRUE(device.screenSleep.neverSleep());
    EXPECT_FALSE(engine.log().enabled());
    // While recording is kept, trace lines are still handed out although the log is off. Dropping
    // that here lets the sink below see just what a switched-off log passes on.
    engine.log().setKeepRecording(false);  // as in a player's run
    std::vector<std::string> reached;
    engine.log().addSink([&](const engine::LogLine& line) { reached.push_back(std::string(engine::levelName(line.level)) + " " + line.text); });
    engine.log().info("trees");
    engine.log().warning("the interface is drawn without icons");
    engine.log().error("could not save");
    EXPECT_THAT(reached, testing::ElementsAre("warning the interface is drawn without icons", "error could not save"));
}

TEST_F(AdsHandlerTest, WithTheSecondaryReadyAnInterstitialComesFromItAloneAndSchedulesNothing) {
    startUp();
    facade().VelmoInterstitial();
    EXPECT_EQ(ads()["showing"]["network"], "secondary");
    EXPECT_TRUE(logged("IsAd Loaded True"));
    networks.finish(AdOutcome::Closed);
    // Two seconds at normal speed outlast the 1.2 s delay of a primary reload, so one scheduled by
    // mistake would already show in the request count.
    seconds(2);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(primary().IsInterstitialLoaded());
    EXPECT_EQ(requests("interstitial"), 1) << "no primary reload after a secondary interstitial";
}

TEST_F(AdsHandlerTest, WithOnlyThePrimaryReadyItsInterstitialShowsAndTheNextIsAskedForInScaledTime) {
    networks.setFill("secondary", "interstitial", "noad");
    startUp();
    engine.clock().setTimeScale(0.01);  // behind a result screen
    facade().VelmoInterstitial();
    EXPECT_TRUE(logged("IsAd Loaded False"));
    EXPECT_EQ(ads()["showing"], (nlohmann::json{{"network", "primary"}, {"format", "interstitial"}, {"unit", "unit/interstitial"}}));
    networks.finish(AdOutcome::Completed);
    // 238 steps of 0.5 s are 119 s of real time, which at scale 0.01 is 1.19 s of game time, just
    // short of the 1.2 s delay. The four steps after the check bring it to 121 s, or 1.21 s, and
    // the second request is out.
    for (int i = 0; i < 238; ++i) engine.step(0.5);
    EXPECT_EQ(requests("interstitial"), 1) << "1.2 s of game time is 120 s of real time at this scale";
    for (int i = 0; i < 4; ++i) engine.step(0.5);
    EXPECT_EQ(requests("interstitial"), 2);
}

TEST_F(AdsHandlerTest, ASecondaryFlagWithNoAdBehindItFallsBackToThePrimary) {
    startUp();
    facade().VelmoInterstitial();
    networks.finish(AdOutcome::Skipped);  // leaves the flag set and nothing loaded
    // Waits out the cap that runs from the first show, so the cap cannot be what decides the next
    // one: the secondary refuses because it has no ad, and the primary is free to step in.
    seconds(kInterstitialCapSeconds);
    facade().VelmoInterstitial();
    EXPECT_TRUE(logged("Error showing Ad Unit video: NotReady - Placement 'video' has no ad loaded."));
    EXPECT_EQ(ads()["showing"]["network"], "primary");
    EXPECT_EQ(ads()["showing"]["format"], "interstitial");
    networks.finish(AdOutcome::Completed);
    // At normal speed 1.3 s is just past the 1.2 s delay, so the count goes from the start-up's 1
    // to 2.
    seconds(1.3);
    EXPECT_EQ(requests("interstitial"), 2) << "as after any primary interstitial the facade shows";
}

TEST_F(AdsHandlerTest, WithNeitherNetworkReadyNothingShowsAndNothingIsScheduled) {
    networks.setFill("secondary", "interstitial", "error");
    networks.setFill("primary", "interstitial", "noad");
    networks.setFill("primary", "rewarded", "noad");
    startUp();
    facade().VelmoInterstitial();
    facade().AdmobThenVelmo();
    facade().InvokedAdmobOnly();
    facade().ShowRewardedVideo();  // the secondary's rewarded video is ready, but is no fallback
    // Long enough for a reload after 1.2 s to have gone out, so a count still at 1 means that none
    // of the four calls scheduled anything.
    seconds(3);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(requests("interstitial"), 1);
    EXPECT_TRUE(secondary().VelmoRewardedAdReady());
}

TEST_F(AdsHandlerTest, AdmobThenVelmoFallsBackToTheSecondary) {
    // Just the primary's interstitial fails; the secondary loads as usual, so it has an ad to fall
    // back on.
    networks.setFill("primary", "interstitial", "error");
    startUp();
    facade().AdmobThenVelmo();
    EXPECT_EQ(ads()["showing"]["network"], "secondary");
}

TEST_F(AdsHandlerTest, TheSecondaryRewardedVideoIsShownOnlyWhenReady) {
    networks.setFill("secondary", "rewarded", "noad");
    startUp();
    facade().VelmoRewardedAd();
    EXPECT_EQ(shownCount(), 0);
    networks.setFill("secondary", "rewarded", "ad");
    // A new fill only decides how later loads are answered. The client has to ask again, and the
    // second that follows gives the answer time to arrive.
    secondary().LoadAd();
    seconds(1);
    facade().VelmoRewardedAd();
    EXPECT_EQ(ads()["showing"]["format"], "rewarded");
    EXPECT_EQ(ads()["showing"]["network"], "secondary");
}

TEST_F(AdsHandlerTest, AnAppOpenAdIsAnnouncedByTheDialogForAMomentOfRealTimeWhateverHoldsGameTime) {
    startUp();
    // Normal time, and the crawl a dialog opened in the same frame holds game time at.
    for (double timeScale : {1.0, 0.001}) {
        SCOPED_TRACE(timeScale);
        engine.clock().setTimeScale(timeScale);
        // Taken anew in each round, because the second round starts with the first round's show
        // already counted.
        const int shownBefore = shownCount();
        facade().ShowAppOpenAd();
        EXPECT_TRUE(facade().AppopenAdDialog->activeSelf());
        // The two waits bracket the dialog's moment: after 0.85 s it is still up with no ad shown,
        // after 0.95 s it is gone and the ad is on. At scale 0.001 those 0.95 s are less than a
        // thousandth of a second of game time, so a wait counted in game time would fail here.
        seconds(0.85);
        EXPECT_EQ(shownCount(), shownBefore);
        EXPECT_TRUE(facade().AppopenAdDialog->activeSelf());
        seconds(0.1);
        EXPECT_FALSE(facade().AppopenAdDialog->activeSelf()) << "the dialog, over everything, goes with its moment";
        EXPECT_EQ(ads()["showing"]["format"], "appOpen");
        networks.finish(AdOutcome::Closed);
        primary().RequestAndLoadAppOpenAd();  // the next one, for the next round
        seconds(1);
    }
}

TEST_F(AdsHandlerTest, ShowAppOpenAdTwiceWithinTheDialogShowsTheAdOnce) {
    startUp();
    facade().ShowAppOpenAd();
    seconds(0.5);
    // Comes 0.5 s into the first dialog. The ad is on show at 1.0 s in all, so this call has not
    // started the wait over, which would have put the ad off until after 1.35 s.
    facade().ShowAppOpenAd();
    seconds(0.5);
    EXPECT_EQ(ads()["showing"]["format"], "appOpen");
    networks.finish(AdOutcome::Closed);
    // Carries the test to 1.5 s, past the end of a wait begun by the second call, so a second show
    // would be counted below.
    seconds(0.5);
    EXPECT_FALSE(facade().AppopenAdDialog->activeSelf());
    EXPECT_EQ(shownCount(), 1);
}

TEST_F(AdsHandlerTest, NoAppOpenAdNoDialog) {
    networks.setFill("primary", "appOpen", "noad");
    startUp();
    facade().ShowAppOpenAd();
    EXPECT_FALSE(facade().AppopenAdDialog->activeSelf());
    seconds(1);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_TRUE(logged("App open ad failed to load."));
}

TEST_F(AdsHandlerTest, TheAdObjectsOutliveTheirSceneAndTheDialogGoesWithTheFacade) {
    engine.scenes().add("MainMenu", [](engine::Scene&) {});
    startUp();
    engine.loadScene("MainMenu");
    frames(1);
    EXPECT_EQ(facade().AppopenAdDialog->scene().name(), "DontDestroyOnLoad");
    for (engine::SceneScript* script : std::vector<engine::SceneScript*>{&primary(), &secondary(), &game::RewardsScript::Instance()})
        EXPECT_EQ(script->entity().scene().name(), "DontDestroyOnLoad") << script->typeName();
    // Showing an ad after the scene change proves that the kept objects still work together,
    // dialog and wait included, and not merely that they still exist.
    facade().ShowAppOpenAd();
    seconds(1);
    EXPECT_EQ(shownCount(), 1);
}

}  // namespace
