/*
 * Runs the two placements of the secondary network, with this object as the listener for both
 * loading and showing. Start-up picks the ids and schedules one load of both placements; the load
 * callbacks then set or clear a flag for each, which the facade reads before it asks for a show. A
 * show watched to the end leads back to a load of the same placement, after the coins if it was
 * the rewarded one. The ids must be configured before start-up, which copies them into the fields
 * that the rest of the code uses.
 */
#include "ads/velmo_ads.h"

#include "ads/rewards_script.h"
#include "platform/adsdk/ad_networks.h"
#include "platform/device/device.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kLoadDelaySeconds = 0.7;
}  // namespace

void VelmoAds::configure(const BuildSettings::SecondaryAds& settings) {
    VelmoAdId = settings.gameId;
    _androidAdUnitId = settings.interstitialAndroid;
    _iOsAdUnitId = settings.interstitialIos;
    RewardedAndroidAdUnitId = settings.rewarded;
}

engine::SecondaryAdSdk& VelmoAds::sdk() const { return engine().services().get<engine::AdNetworks>().secondary(); }

bool VelmoAds::reachable() const { return engine().services().get<engine::Device>().reachability.reachable(); }

void VelmoAds::onStart() {
    try {
        // Without a network now the client stays uninitialised for the run; nothing retries later.
        if (!reachable()) return;
        // Initialisation comes before the delayed load below, and the ids are settled in between,
        // because LoadAd reads them when it runs.
        sdk().initialize(VelmoAdId, isTestMode);
        const bool onIos = engine().services().get<engine::Device>().identity.platformName() == "iOS";
        // Any platform name other than "iOS" takes the Android id. The rewarded placement has a
        // single id for both platforms.
        _adUnitId = onIos ? _iOsAdUnitId : _androidAdUnitId;
        rewarded_AdUnitID = RewardedAndroidAdUnitId;
        invoke(&VelmoAds::LoadAd, kLoadDelaySeconds);
    } catch (const std::exception&) {
        // A fault on the way here skips the invoke above, so no load is scheduled; the game itself
        // goes on.
        log().info("Ad rewardvideoRequest Show issue");
    }
}

void VelmoAds::LoadAd() {
    try {
        // Asked again because the connection may have dropped during the 0.7 s delay. Returning
        // here leaves both flags as they were.
        if (!reachable()) return;
        log().info("Loading Ad: " + _adUnitId);
        sdk().load(_adUnitId, *this);
        sdk().load(rewarded_AdUnitID, *this);
    } catch (const std::exception&) {
        log().info("Velmo Ad load issue");
    }
}

void VelmoAds::ShowVelmoInterstitial() { show(_adUnitId); }

void VelmoAds::ShowVelmoRewardedAd() { show(rewarded_AdUnitID); }

void VelmoAds::show(const std::string& placementId) {
    // Cleared ahead of the early return and of anything that may throw, so that lastShowStarted()
    // speaks of this call and not of an earlier one. VelmoInterstitial reads it as soon as this
    // returns, so a start counts there only if the network reports it before show() comes back.
    showStarted_ = false;
    try {
        if (!reachable()) return;
        log().info("Showing Ad: " + placementId);
        sdk().show(placementId, *this);
    } catch (const std::exception&) {
        log().info("Velmo Ad load issue");
    }
}

bool VelmoAds::IsVelmointerstitalAvailable() {
    log().info(std::string("IsAd Loaded ") + (isAdLoaded ? "True" : "False"));
    return isAdLoaded;
}

// Every id that is not the rewarded one counts as the interstitial. If both placements had the
// same id, only the rewarded flag would change, here and in onLoadFailed.
void VelmoAds::onLoaded(const std::string& placementId) {
    (placementId == rewarded_AdUnitID ? isRewardedAdLoaded : isAdLoaded) = true;
}

void VelmoAds::onLoadFailed(const std::string& placementId, engine::SecondaryLoadListener::Error error,
                            const std::string& message) {
    log().error("Error loading Ad Unit: " + placementId + " - " +
                std::string(engine::SecondaryLoadListener::kErrorNames.name(error)) + " - " + message);
    (placementId == rewarded_AdUnitID ? isRewardedAdLoaded : isAdLoaded) = false;
}

// Only logs: the loaded flags stay as they are, which is why the facade asks lastShowStarted()
// besides the flag.
void VelmoAds::onShowFailed(const std::string& placementId, engine::SecondaryShowListener::Error error,
                            const std::string& message) {
    // An ad that yields to another already on screen (the app-open ad that came up over the loading screen)
    // is the flow of the ads, no fault: the player simply sees the one.
    const engine::LogLevel level =
        error == engine::SecondaryShowListener::Error::AlreadyShowing ? engine::LogLevel::Info : engine::LogLevel::Error;
    log().write(level, "Error showing Ad Unit " + placementId + ": " +
                           std::string(engine::SecondaryShowListener::kErrorNames.name(error)) + " - " + message);
}

void VelmoAds::onShowCompleted(const std::string& placementId, Completion state) {
    // Any other ending brings neither coins nor a new load.
    if (state != Completion::Completed) return;
    engine().guarded(*this, "onShowCompleted", [&] {
        // The rewarded test comes first: with both ids equal, every completed show pays out.
        if (placementId == rewarded_AdUnitID) {
            log().info("Velmo Ads Rewarded Ad Completed");
            RewardsScript::Instance().GiveReward_Velmo();
            sdk().load(rewarded_AdUnitID, *this);
        } else if (placementId == _adUnitId) {
            sdk().load(_adUnitId, *this);
        }
    });
}

void VelmoAds::describe(engine::Inspector& in) {
    in.readOnly("Instance", _instance);
    in.field("VelmoAdId", VelmoAdId);
    in.field("isTestMode", isTestMode);
    in.field("_androidAdUnitId", _androidAdUnitId);
    in.field("_iOsAdUnitId", _iOsAdUnitId);
    in.field("_adUnitId", _adUnitId);
    in.field("rewarded_AdUnitID", rewarded_AdUnitID);
    // The inspector keeps the scene's name for this field, which differs from the member's;
    // renaming it here would part it from the scene's data.
    in.field("_RewardedAndroidAdUnitId", RewardedAndroidAdUnitId);
    in.field("isAdLoaded", isAdLoaded);
    in.field("isRewardedAdLoaded", isRewardedAdLoaded);
    in.op("LoadAd", &VelmoAds::LoadAd);
    in.op("ShowVelmoInterstitial", &VelmoAds::ShowVelmoInterstitial);
    in.op("IsVelmointerstitalAvailable", &VelmoAds::IsVelmointerstitalAvailable);
    in.op("VelmoRewardedAdReady", &VelmoAds::VelmoRewardedAdReady);
    in.op("ShowVelmoRewardedAd", &VelmoAds::ShowVelmoRewardedAd);
}

}  // namespace game
