// The secondary network client: its two loaded flags, reloads after completed shows, and a start without
// network.
#include <gmock/gmock.h>

#include "ads_fixture.h"

using engine::AdOutcome;

namespace {

// Shows ads of the secondary network through the facade and reads the client's flags, the log, the
// coins and the networks' state. The load count is a running total over both placements: 2 after a
// normal start, 3 once a completed show has asked for its placement again, and still 2 after
// skipped shows. A loaded flag follows the answer to a load and not the use of the ad, so it stays
// set through a show and while the reload is under way.
class VelmoAdsTest : public AdsFixture {
protected:
    int loads() { return ads()["secondary"]["loads"]; }
};

TEST_F(VelmoAdsTest, StartUpLoadsBothPlacementsAfterSevenTenthsOfASecond) {
    boot();
    // 0.65 s and then 0.1 s more are 39 and 6 frames, which put the 0.7 s mark between the two
    // checks.
    seconds(0.65);
    EXPECT_EQ(loads(), 0);
    seconds(0.1);
    EXPECT_TRUE(logged("Loading Ad: video"));
    EXPECT_EQ(loads(), 2);
    seconds(1);
    EXPECT_TRUE(secondary().isAdLoaded);
    EXPECT_TRUE(secondary().isRewardedAdLoaded);
}

TEST_F(VelmoAdsTest, TheRewardPaysOnTheBalanceAsItReadsSoADamagedDebtIsForgotten) {
    startUp();
    // Simply adding the reward of 500 to -500 would leave 0. The expected 500 shows that a
    // negative balance counts as 0 before the reward is added.
    prefs.setInt("TotalCoins", -500);
    facade().VelmoRewardedAd();
    networks.finish(AdOutcome::Completed);
    EXPECT_EQ(coins(), 500);
}

TEST_F(VelmoAdsTest, ACompletedRewardedVideoPaysFiveHundredAndAFailedReloadClearsOnlyItsFlag) {
    startUp();
    // Set after the start-up, so the ad about to be shown is already loaded and the error meets
    // its reload alone.
    networks.setFill("secondary", "rewarded", "error");
    facade().VelmoRewardedAd();
    EXPECT_TRUE(logged("Showing Ad: rewardedVideo"));
    networks.finish(AdOutcome::Completed);
    EXPECT_TRUE(logged("Velmo Ads Rewarded Ad Completed"));
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(loads(), 3) << "the rewarded placement is loaded again";
    EXPECT_TRUE(secondary().isRewardedAdLoaded) << "until that load answers";
    seconds(1);
    EXPECT_TRUE(logged("Error loading Ad Unit: rewardedVideo - Internal - The ad server answered with an error."));
    EXPECT_FALSE(secondary().isRewardedAdLoaded);
    EXPECT_TRUE(secondary().isAdLoaded);
    seconds(2);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(requests("rewarded"), 1) << "nothing goes through the primary client";
}

TEST_F(VelmoAdsTest, AnInterstitialThatYieldsToTheAppOpenAdOnScreenIsAPlainLineNoFault) {
    startUp();
    facade().ShowAppOpenAd();
    seconds(1);
    ASSERT_EQ(ads()["showing"]["format"], "appOpen");
    // Drops the start-up's lines and those of the app-open show, so both checks below see only
    // what the refused interstitial writes.
    forgetLog();
    facade().VelmoInterstitial();
    EXPECT_THAT(infos(), testing::Contains("Error showing Ad Unit video: AlreadyShowing - Another ad is on show."));
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(VelmoAdsTest, ASkippedShowEarnsNothingReloadsNothingAndKeepsTheFlag) {
    startUp();
    facade().VelmoRewardedAd();
    networks.finish(AdOutcome::Skipped);
    facade().VelmoInterstitial();
    networks.finish(AdOutcome::Skipped);
    seconds(2);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(loads(), 2);
    EXPECT_TRUE(secondary().isAdLoaded);
    facade().VelmoInterstitial();
    EXPECT_TRUE(logged("Error showing Ad Unit video: NotReady - Placement 'video' has no ad loaded."))
        << "the flag still says loaded, so the facade keeps asking this network first";
    EXPECT_TRUE(secondary().isAdLoaded);
}

TEST_F(VelmoAdsTest, ACompletedInterstitialIsReloadedAndItsFlagStaysMeanwhile) {
    startUp();
    facade().VelmoInterstitial();
    networks.finish(AdOutcome::Completed);
    EXPECT_EQ(loads(), 3);
    EXPECT_TRUE(secondary().isAdLoaded);
    EXPECT_EQ(coins(), 0);
    // Covers both the answer to the reload and the cap since the first show. The unit then tells
    // who serves: \"video\" is the secondary's, while the primary would show
    // \"unit/interstitial\".
    seconds(kInterstitialCapSeconds);
    facade().VelmoInterstitial();
    EXPECT_EQ(ads()["showing"]["unit"], "video");
}

TEST_F(VelmoAdsTest, WithoutNetworkAtStartTheClientNeverInitialises) {
    device.reachability.setReachable(false);
    boot();
    seconds(1);
    // The network returns at 1 s, after the 0.7 s mark at which a normal start loads. Three more
    // seconds without a load show that the client does not try again by itself.
    device.reachability.setReachable(true);
    seconds(3);
    EXPECT_FALSE(ads()["secondary"]["initialized"]);
    EXPECT_EQ(loads(), 0);
    forgetLog();
    EXPECT_FALSE(secondary().IsVelmointerstitalAvailable());
    EXPECT_THAT(errors(), testing::IsEmpty());
    EXPECT_THAT(infos(), testing::ElementsAre("IsAd Loaded False"));
}

TEST_F(VelmoAdsTest, OnIosTheInterstitialUsesItsOwnPlacement) {
    engine::Device ios(engine.log(), engine::DeviceIdentity("Mudtrack", "com.mudtrack.offroad", "iOS"));
    engine.services().provide(ios);
    // The scene is built from these settings at boot, so they and the iOS device must be in place
    // before startUp. The rewarded placement has no iOS value here and stays the common one.
    settings.secondaryAds.interstitialIos = "iosVideo";
    startUp();
    EXPECT_EQ(secondary()._adUnitId, "iosVideo");
    EXPECT_EQ(secondary().rewarded_AdUnitID, "rewardedVideo");
}

}  // namespace
