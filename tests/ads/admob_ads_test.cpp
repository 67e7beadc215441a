// The primary network client: start-up, status lines and their order, banners, rewards and the app-open ad.
#include <gmock/gmock.h>

#include "ads_fixture.h"
#include "platform/engine/inspector.h"
#include "platform/ui/text.h"

using engine::AdOutcome;
using engine::BannerView;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

namespace {

using AdmobAdsTest = AdsFixture;

// The status lines asking for ads, in order.
std::vector<std::string> requestLines(const std::vector<std::string>& info) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and a line with the word further in is not collected.
    std::vector<std::string> out;
    for (const auto& text : info)
        if (text.rfind("Requesting", 0) == 0) out.push_back(text);
    return out;
}

TEST_F(AdmobAdsTest, StartUpConfiguresTheNetworkThenLoadsStaggeredAndPostsEveryLabelUpdate) {
    boot();
    engine::Text& label = engine.createEntity("Status").addComponent<engine::Text>();
    primary().statusText = &label;
    // The label is attached before this first frame so that it catches the status lines from the
    // start.
    frames(1);
    const auto& configuration = networks.primary().requestConfiguration();
    EXPECT_THAT(configuration.testDeviceIds, ElementsAre("SIMULATOR", "5D1C8DA6861DA32C60EE11E2ECCB4D85"));
    EXPECT_EQ(configuration.tagForChildDirectedTreatment,
              engine::PrimaryAdSdk::RequestConfiguration::ChildDirected::Unspecified);
    EXPECT_TRUE(networks.primary().iosAppPauseOnBackground());

    frames(1);  // the network's thread completes initialisation and the client posts back
    EXPECT_TRUE(logged("Initialization complete."));
    EXPECT_EQ(label.text, "Initialization complete.");
    // The log is already one line ahead here: it holds the app-open request while the label still
    // shows the initialisation text.
    EXPECT_THAT(requestLines(info()), ElementsAre("Requesting App Open ad."));
    frames(1);
    EXPECT_EQ(label.text, "Requesting App Open ad.") << "the label follows one frame later, from the main thread";

    seconds(0.2);
    EXPECT_THAT(requestLines(info()),
                ElementsAre("Requesting App Open ad.", "Requesting Banner ad.", "Requesting Interstitial ad."));
    // Together with the 0.2 s above, 6.6 s have passed since the app-open request, so the 6.5 s
    // wait is counted from a later step. The next 0.2 s carries the clock past it.
    seconds(6.4);
    EXPECT_EQ(requestLines(info()).size(), 3u) << "the rewarded ad waits 6.5 s";
    seconds(0.2);
    EXPECT_EQ(requestLines(info()).back(), "Requesting Rewarded ad.");
    seconds(1.5);
    // Checks presence without order, because the loads finish independently and other lines may
    // lie between them.
    EXPECT_THAT(info(), IsSupersetOf({"App Open ad loaded. Please background the app and return.", "Banner ad loaded.",
                                      "Banner ad received a paid event. (currency: USD, value: 1250",
                                      "Interstitial ad loaded.", "Rewarded ad loaded."}));
    // These two formats are loaded on request, so their counters must still be at zero after all
    // start-up loads are done.
    nlohmann::json state = ads()["primary"];
    EXPECT_EQ(state["rewardedInterstitial"]["requests"], 0) << "not loaded at start-up";
    EXPECT_EQ(state["largeBanner"]["requests"], 0);
    EXPECT_EQ(primary().interstitialAd->unitId(), "unit/interstitial");
}

TEST_F(AdmobAdsTest, TestAdsUseTheTestUnitsAndTheLargeBannerKeepsItsSizeAndPlace) {
    boot();
    // Set before any time is run, so that start-up already picks the test units, as the app-open
    // id below shows.
    primary().isTestAdsEnabled = true;
    seconds(1);
    facade().ShowBannerOnTop();
    facade().ShowLargeBanner();
    EXPECT_EQ(primary().bannerView->unitId(), "test/banner");
    // Both banners share one test unit, so size and position are what tell the large one apart.
    EXPECT_EQ(primary().LargebannerView->unitId(), "test/banner");
    EXPECT_EQ(primary().LargebannerView->size(), BannerView::Size::MediumRectangle);
    EXPECT_EQ(primary().LargebannerView->position(), BannerView::Position::BottomRight);
    EXPECT_EQ(primary().AndroidAppOpenID, "test/appOpen");
}

TEST_F(AdmobAdsTest, ANewBannerRequestDestroysTheViewBeforeMakingTheNextAndOnlyLoadedViewsRaiseTheEvent) {
    startUp();
    int loadedEvents = 0;
    // Added after start-up, so the load of the start-up banner is not counted.
    primary().OnAdLoadedEvent.addListener([&] { ++loadedEvents; });
    facade().ShowBannerOnTop();
    // Held so that the replaced view can still be questioned once the client points at the next
    // one.
    auto first = primary().bannerView;
    // No time runs between the two requests, so the first view is destroyed before it could finish
    // loading. That is why one event, not two, is expected below.
    facade().ShowBannerOnTop();
    EXPECT_TRUE(first->destroyed());
    EXPECT_NE(primary().bannerView, first);
    seconds(1);
    EXPECT_EQ(loadedEvents, 1) << "the destroyed view never loads";
    EXPECT_TRUE(ads()["primary"]["banner"]["visible"]);

    facade().ShowLargeBanner();
    auto hiddenTop = primary().bannerView;
    EXPECT_FALSE(hiddenTop->destroyed()) << "the large banner hides the top one, it does not destroy it";
    EXPECT_FALSE(hiddenTop->visible());
    seconds(1);
    EXPECT_TRUE(ads()["primary"]["largeBanner"]["visible"]);
    // The way back is not symmetrical: the hidden top view is destroyed and replaced by a new
    // request, while the large one is merely hidden.
    facade().ShowBannerOnTop();
    EXPECT_TRUE(hiddenTop->destroyed());
    EXPECT_FALSE(primary().LargebannerView->visible());
}

TEST_F(AdmobAdsTest, AWatchedRewardedVideoPaysFiveHundredOnceBeforeItsStatusLineAndReloads) {
    startUp();
    prefs.setInt("TotalCoins", 100);
    // Starts at a value no balance in this test takes, so a status line that never came would fail
    // the check too.
    int coinsAtStatusLine = -1;
    // The sink reads the balance at the moment the line is logged, which is what proves the order
    // of grant and status line.
    engine.log().addSink([&](const engine::LogLine& line) {
        if (line.text.rfind("Rewarded ad granted a reward: ", 0) == 0) coinsAtStatusLine = coins();
    });
    facade().ShowRewardedVideo();
    EXPECT_EQ(ads()["showing"]["format"], "rewarded");
    networks.finish(AdOutcome::Completed);
    // 100 coins to begin with plus the reward of 500.
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(coinsAtStatusLine, 600) << "the facade's reward entry runs before the status line";
    EXPECT_TRUE(logged("Rewarded ad granted a reward: 10"));
    // The ad is already finished, so a second completion finds nothing to finish and must not pay
    // again.
    EXPECT_FALSE(networks.finish(AdOutcome::Completed));
    EXPECT_EQ(coins(), 600);

    // The one request is the start-up load. After 1.1 s there is still no other, and 0.15 s more
    // makes 1.25 s, just past the 1.2 s delay.
    EXPECT_EQ(requests("rewarded"), 1);
    seconds(1.1);
    EXPECT_EQ(requests("rewarded"), 1);
    seconds(0.15);
    EXPECT_EQ(requests("rewarded"), 2) << "the next rewarded ad is asked for 1.2 s after the grant";
}

TEST_F(AdmobAdsTest, ARewardWithNoFacadeToGrantItEndsWithAnErrorNamingTheHandler) {
    startUp();
    // With the facade's entity gone, the reward entry that pays the coins has nothing to call,
    // while the client itself can still show the ad.
    engine.destroyNow(facade().entity());
    primary().ShowRewardedAd();
    EXPECT_TRUE(networks.finish(AdOutcome::Completed));
    // Asserted rather than expected, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(errors().empty());
    EXPECT_THAT(errors().back(), ::testing::StartsWith("AdmobAds.rewardedAd reward on 'AdmobAds' failed: "));
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(logged("Rewarded ad closed.")) << "the ad's other handlers still run";
}

// Closed early, failed while playing, or paid for by a grant that broke: each leaves the shown ad spent,
// and the garage's watch-video button needs the next one.
struct UnpaidEnd {
    AdOutcome outcome;
    // Combined with a completed ad, this gives the case of a reward that was earned but could not
    // be granted.
    bool facadeGone;
    const char* line;
};

class UnpaidRewardedVideo : public AdsFixture, public ::testing::WithParamInterface<UnpaidEnd> {};

TEST_P(UnpaidRewardedVideo, PaysNothingAndIsReplacedAsAGrantWouldReplaceIt) {
    startUp();
    if (GetParam().facadeGone) engine.destroyNow(facade().entity());
    // Shown through the client rather than the facade, since one of the cases has no facade left.
    primary().ShowRewardedAd();
    networks.finish(GetParam().outcome);
    EXPECT_TRUE(logged(GetParam().line));
    EXPECT_EQ(coins(), 0);
    seconds(1.1);
    EXPECT_EQ(requests("rewarded"), 1);
    seconds(0.15);
    EXPECT_EQ(requests("rewarded"), 2) << "the next rewarded ad is asked for 1.2 s after, as after a grant";
    // Two more seconds would reveal a second replacement request if both the failed or closed ad
    // and its reward path asked for one. They also give the replacement time to load.
    seconds(2);
    EXPECT_EQ(requests("rewarded"), 2);
    EXPECT_TRUE(primary().isRewardedAdLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UnpaidRewardedVideo,
    ::testing::Values(UnpaidEnd{AdOutcome::Closed, false, "Rewarded ad closed."},
                      UnpaidEnd{AdOutcome::Failed, false, "Rewarded ad failed to show with error: The ad could not be played."},
                      UnpaidEnd{AdOutcome::Completed, true, "Rewarded ad closed."}),
    [](const ::testing::TestParamInfo<UnpaidEnd>& info) {
        // The suffix keeps the facade-less case recognisable by name; GoogleTest needs names that
        // are unique within the suite and free of spaces.
        return std::string(engine::kAdOutcomeNames.name(info.param.outcome)) + (info.param.facadeGone ? "WithNoFacade" : "");
    });

TEST_F(AdmobAdsTest, ARewardedInterstitialOnlyWritesItsStatusLine) {
    startUp();
    // This format is not loaded at start-up, so the first show must take the not-ready path; the
    // explicit request below is what makes the second one work.
    primary().ShowRewardedInterstitialAd();
    EXPECT_TRUE(logged("Rewarded Interstitial ad is not ready yet."));
    primary().RequestAndLoadRewardedInterstitialAd();
    seconds(1);
    primary().ShowRewardedInterstitialAd();
    networks.finish(AdOutcome::Completed);
    EXPECT_TRUE(logged("Rewarded interstitial granded a reward: 10"));
    EXPECT_TRUE(logged("Rewarded intersitial ad closed."));
    // The reward of 10 appears in the status line alone; no coins are credited for this format.
    EXPECT_EQ(coins(), 0);
}

TEST_F(AdmobAdsTest, WithoutNetworkShowRewardedAdSaysNothing) {
    startUp();
    device.reachability.setReachable(false);
    // Clears the start-up lines, so the empty log below speaks for the show call alone.
    forgetLog();
    primary().ShowRewardedAd();
    // One frame lets work posted to the main thread run, so a late line or ad would be seen.
    frames(1);
    EXPECT_EQ(ads()["showing"], nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AdmobAdsTest, AFailedInterstitialLoadKeepsTheShownAdWhichCannotShowAgain) {
    startUp();
    primary().ShowInterstitialAd();
    networks.finish(AdOutcome::Completed);
    // Only set after start-up, so the first interstitial loads and plays normally and just the
    // reload fails.
    networks.setFill("primary", "interstitial", "error");
    primary().RequestAndLoadInterstitialAd();
    seconds(1);
    EXPECT_TRUE(logged("Interstitial ad failed to load with error: The ad server answered with an error."));
    // The client still holds the spent ad after the failed load, so a non-null pointer does not
    // mean an ad can be shown; IsInterstitialLoaded has to tell the difference.
    ASSERT_TRUE(primary().interstitialAd);
    EXPECT_TRUE(primary().interstitialAd->destroyed());
    EXPECT_FALSE(primary().IsInterstitialLoaded());
    primary().ShowInterstitialAd();
    EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
}

TEST_F(AdmobAdsTest, TheAppOpenAdReturnsWithTheAppOnceWithinFourHours) {
    startUp();
    // 14,340 s, one minute short of the four-hour limit.
    device.clock.advanceSeconds(4 * 3600 - 60);
    // A pause followed by a resume stands for one trip to the background and back, and each half
    // writes its own state line.
    engine.setAppPaused(true);
    engine.setAppPaused(false);
    frames(1);
    EXPECT_TRUE(logged("App State is Background"));
    EXPECT_TRUE(logged("App State is Foreground"));
    EXPECT_EQ(ads()["showing"]["format"], "appOpen");
    EXPECT_FALSE(facade().AppopenAdDialog->activeSelf()) << "no dialog on the way back";
    networks.finish(AdOutcome::Closed);

    engine.setAppPaused(true);
    engine.setAppPaused(false);
    // Long enough for a reload to finish and show up in the counters, had the second return asked
    // for one.
    seconds(2);
    EXPECT_EQ(shownCount(), 1) << "the shown app-open ad is never reloaded";
    EXPECT_EQ(requests("appOpen"), 1);
}

TEST_F(AdmobAdsTest, TheAppOpenAdExpiresFourHoursAfterItLoaded) {
    startUp();
    // 14,399 s is still within the limit, and one second more makes 14,400 s, which already counts
    // as expired.
    device.clock.advanceSeconds(4 * 3600 - 1);
    EXPECT_TRUE(primary().IsAppOpenAdAvailable());
    device.clock.advanceSeconds(1);
    EXPECT_FALSE(primary().IsAppOpenAdAvailable());
    engine.setAppPaused(true);
    engine.setAppPaused(false);
    // Tries the second route as well: neither the return to the app nor the facade's call may show
    // the expired ad, open the dialog or ask for a new one.
    facade().ShowAppOpenAd();
    EXPECT_FALSE(facade().AppopenAdDialog->activeSelf());
    seconds(2);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(requests("appOpen"), 1);
}

TEST_F(AdmobAdsTest, TheAdInspectorAndTheConsentSceneAreOneCallAway) {
    // The scene needs no content, as the test checks just the name of the active scene after the
    // load.
    engine.scenes().add("GoogleUmpScene", [](engine::Scene&) {});
    startUp();
    primary().OpenAdInspector();
    frames(1);
    EXPECT_TRUE(logged("Opening Ad inspector."));
    EXPECT_TRUE(logged("Ad inspector opened successfully."));
    primary().LoadUmpScene();
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "GoogleUmpScene");
}

TEST_F(AdmobAdsTest, ToolsReadTheHeldAdsAndTheExpiryAndAreToldOffForABadTime) {
    startUp();
    engine::Inspector in(primary());
    // Fills the inspector with the client's fields, so it must come before the lookups.
    primary().describe(in);
    // The expiry is the load time plus four hours, so the ad loaded at 12:00:00 on the test clock.
    EXPECT_EQ(in.findField("appOpenExpireTime")->get(), "2026-01-01T16:00:00");
    EXPECT_EQ(in.findField("interstitialAd")->get()["canShow"], true);
    EXPECT_EQ(in.findField("bannerView")->get()["visible"], true);
    // No large banner has been requested yet, so the field reads as null instead of an object.
    EXPECT_EQ(in.findField("LargebannerView")->get(), nullptr);
    EXPECT_EQ(in.findField("adRequestDealyForAds")->get(), 6.5);
    // The bad text must be rejected before the stored time is touched, which the read after it
    // confirms.
    EXPECT_THROW(in.findField("appOpenExpireTime")->set("tomorrow"), engine::JsonValueError);
    EXPECT_EQ(in.findField("appOpenExpireTime")->get(), "2026-01-01T16:00:00") << "a bad time changes nothing";
}

}  // namespace
