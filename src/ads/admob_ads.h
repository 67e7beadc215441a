#pragma once
// The game's client of the primary ad network: it configures and initialises the network once per run,
// loads one ad of each format in a staggered order, keeps the loaded ads, shows them when the facade asks,
// reports every network event as a status line, raises the scene events, and shows the app-open ad by
// itself when the app returns to the foreground.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_status_texts.h"
#include "frame/build_settings.h"
#include "frame/persistent_singleton.h"
#include "platform/adsdk/primary_ad_sdk.h"
#include "platform/device/local_date_time.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace game {

class AdmobAds : public PersistentSingleton<AdmobAds> {
public:
    // The unit ids from the build settings, and the test ids, test device and keyword the first frame uses.
    void configure(const BuildSettings::PrimaryAds& settings);

    void RequestBannerAd();
    void RequestLargeBannerAd();
    void HideBannerAd();
    void HideLargeBannerAd();
    void DestroyBannerAd();
    void DestroyLargeBannerAd();

    void RequestAndLoadInterstitialAd();
    bool IsInterstitialLoaded() const;
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

    void RequestAndLoadRewardedAd();
    bool isRewardedAdLoaded() const;
    void ShowRewardedAd();

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    // An app-open ad is held, the network can show it, and it has not expired.
    bool IsAppOpenAdAvailable() const;
    bool IfIsAppOpenAdAvailable() const { return IsAppOpenAdAvailable(); }
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    // Runs on the network's thread.
    void OnAppStateChanged(engine::PrimaryAdSdk::AppState state);

    void OpenAdInspector();
    void LoadUmpScene();

    // The start-up loading, staggered.
    engine::Routine InitializeAds();

    void describe(engine::Inspector& in) override;

    bool isTestAdsEnabled = false;
    std::string BannerID;
    std::string LargeBannerID;
    std::string AndroidInterstitalID;
    std::string AndroidRewardedVideoID;
    std::string AndroidRewarededInterstitalID;
    std::string AndroidAppOpenID;
    const std::int64_t APPOPEN_TIMEOUT = 4 * 3600;  // seconds a loaded app-open ad may be shown
    engine::LocalDateTime appOpenExpireTime;
    std::shared_ptr<engine::FullScreenAd> appOpenAd;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> LargebannerView;
    std::shared_ptr<engine::FullScreenAd> interstitialAd;
    std::shared_ptr<engine::FullScreenAd> rewardedAd;
    std::shared_ptr<engine::FullScreenAd> rewardedInterstitialAd;
    engine::UiEvent<> OnAdLoadedEvent;
    engine::UiEvent<> OnAdFailedToLoadEvent;
    engine::UiEvent<> OnAdOpeningEvent;
    engine::UiEvent<> OnAdClosedEvent;
    engine::Ref<engine::Text> statusText;
    // Made once and reused by every start-up run.
    const engine::RoutineAwait adRequestDealylight = engine::waitSeconds(0.2);
    const engine::RoutineAwait adRequestDealyForAds = engine::waitSeconds(6.5);

protected:
    void onStart() override;

private:
    using AdSlot = std::shared_ptr<engine::FullScreenAd> AdmobAds::*;

    // Runs on the network's thread.
    void HandleInitCompleteAction(const engine::PrimaryAdSdk::InitializationStatus& status);
    engine::AdRequest CreateAdRequest() const;
    void PrintStatus(const std::string& message);

    engine::PrimaryAdSdk& sdk() const;
    // Replaces the view in `slot` with a new one that loads at once.
    void newBannerView(std::shared_ptr<engine::BannerView>& slot, const std::string& unitId, engine::BannerView::Size size,
                       engine::BannerView::Position position);
    // The completion of a full-screen load: status lines, then the ad kept in `slot` with its handlers.
    engine::PrimaryAdSdk::LoadCompletion completion(const AdStatusTexts& texts, AdSlot slot);
    void registerHandlers(engine::FullScreenAd& ad, const AdStatusTexts& texts, AdSlot slot);
    // A rewarded ad that ended without a grant (which asks for the next one itself) would leave nothing to
    // show for the rest of the run: this asks for its successor instead.
    void replaceUnpaidRewardedAd();
    void raise(engine::UiEvent<>& event, std::string_view name);

    // A handler for the network that runs only while this client lives, with its faults reported as this
    // script's, under `name`.
    template <class F>
    auto handler(std::string_view name, F body) {
        return [self = engine::Ref<AdmobAds>(this), name, body = std::move(body)](const auto&... args) {
            if (AdmobAds* client = self.get()) client->engine().guarded(*client, name, [&] { body(args...); });
        };
    }

    BuildSettings::PrimaryAds settings_;
    bool rewardGranted_ = false;  // whether the rewarded ad shown last has paid out
};

}  // namespace game
