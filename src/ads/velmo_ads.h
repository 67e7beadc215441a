#pragma once
// The game's client of the secondary ad network: it initialises the network once per run, loads the
// interstitial and rewarded placements, keeps one loaded flag per placement, shows a placement when the
// facade asks, reloads a placement watched to the end, and grants the rewarded video's coins.
#include <memory>
#include <string>

#include "frame/build_settings.h"
#include "frame/persistent_singleton.h"
#include "platform/adsdk/secondary_load_listener.h"
#include "platform/adsdk/secondary_show_listener.h"

namespace engine {
class SecondaryAdSdk;
}

namespace game {

class VelmoAds : public PersistentSingleton<VelmoAds>,
                 public engine::SecondaryLoadListener,
                 public engine::SecondaryShowListener {
public:
    // The game id and placement ids from the build settings.
    void configure(const BuildSettings::SecondaryAds& settings);

    void LoadAd();
    void ShowVelmoInterstitial();
    // Logs the flag each time it is asked.
    bool IsVelmointerstitalAvailable();
    bool VelmoRewardedAdReady() const { return isRewardedAdLoaded; }
    void ShowVelmoRewardedAd();
    // Whether the network put the placement asked for last on screen: false when it had nothing to show
    // (no network, nothing loaded behind a flag a skipped show left set) or another ad was up.
    bool lastShowStarted() const { return showStarted_; }

    void onLoaded(const std::string& placementId) override;
    void onLoadFailed(const std::string& placementId, engine::SecondaryLoadListener::Error error,
                      const std::string& message) override;
    void onShowFailed(const std::string& placementId, engine::SecondaryShowListener::Error error,
                      const std::string& message) override;
    void onShowStarted(const std::string&) override { showStarted_ = true; }
    void onShowClicked(const std::string&) override {}
    void onShowCompleted(const std::string& placementId, Completion state) override;
    std::weak_ptr<void> listenerLifetime() const override { return token(); }

    void describe(engine::Inspector& in) override;

    bool isTestMode = true;
    std::string _adUnitId;
    std::string rewarded_AdUnitID;
    bool isAdLoaded = false;
    bool isRewardedAdLoaded = false;

protected:
    void onStart() override;

private:
    engine::SecondaryAdSdk& sdk() const;
    bool reachable() const;
    void show(const std::string& placementId);

    std::string VelmoAdId;
    std::string _androidAdUnitId = "video";
    std::string _iOsAdUnitId = "video";
    // Named _RewardedAndroidAdUnitId in the scene; C++ reserves a leading underscore before a capital.
    std::string RewardedAndroidAdUnitId = "rewardedVideo";
    bool showStarted_ = false;
};

}  // namespace game
