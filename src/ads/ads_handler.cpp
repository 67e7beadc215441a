#include "ads/ads_handler.h"

#include "ads/admob_ads.h"
#include "ads/rewards_script.h"
#include "ads/velmo_ads.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kAppOpenDialogSeconds = 0.9;
constexpr double kInterstitialReloadSeconds = 1.2;
constexpr double kAdmobOnlyDelaySeconds = 1;
}  // namespace

// The first copy registers itself and has its entity kept across scene loads. A later copy logs an
// error and returns before either step, so Instance goes on pointing at the first.
void AdsHandler::onCreate() {
    if (Instance) {
        log().error("Already Instance defined");
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(entity());
}

void AdsHandler::onStart() {
    engine().services().get<engine::Device>().screenSleep.setNeverSleep(true);
    // The game's trace lines end here; its warnings and errors still reach the log.
    engine().log().setEnabled(false);
}

void AdsHandler::ShowBannerOnTop() {
    AdmobAds::Instance().RequestBannerAd();
    // Hiding the other size after the request keeps the two banners from staying up together;
    // ShowLargeBanner mirrors this.
    HideLargeBanner();
}

void AdsHandler::ShowLargeBanner() {
    AdmobAds::Instance().RequestLargeBannerAd();
    HideTopBanner();
}

void AdsHandler::HideTopBanner() {
    // The client holds no view until it has made one, so hiding is then a no-op. The view is
    // hidden, not released.
    if (auto& view = AdmobAds::Instance().bannerView) view->hide();
}

void AdsHandler::HideLargeBanner() {
    if (auto& view = AdmobAds::Instance().LargebannerView) view->hide();
}

void AdsHandler::ShowAppOpenAd() {
    if (!AdmobAds::Instance().IsAppOpenAdAvailable()) return;
    AppopenAdDialog->setActive(true);
    startRoutine("AppOpenAd", handOverToAppOpenAd());
}

// On real time: the dialog stands over everything and catches the pointer, so it must not stretch with a
// panel that holds game time down (the rate-us dialog may open in the same frame).
engine::Routine AdsHandler::handOverToAppOpenAd() {
    co_await engine::waitRealSeconds(kAppOpenDialogSeconds);
    AppOpenAd();
}

void AdsHandler::AppOpenAd() {
    AppopenAdDialog->setActive(false);
    AdmobAds::Instance().ShowAppOpenAd();
}

void AdsHandler::VelmoInterstitial() {
    VelmoAds& secondary = VelmoAds::Instance();
    if (secondary.IsVelmointerstitalAvailable()) {
        // Read straight after the show, so it counts only a start that the network reported before
        // the call returned.
        secondary.ShowVelmoInterstitial();
        // A skipped show leaves the flag set with no ad behind it: the player then gets the primary's
        // interstitial, as when the flag is clear.
        if (secondary.lastShowStarted()) return;
    }
    admobonly();
}

void AdsHandler::admobonly() {
    if (AdmobAds::Instance().IsInterstitialLoaded()) showAdmobInterstitial();
}

void AdsHandler::AdmobThenVelmo() {
    if (AdmobAds::Instance().IsInterstitialLoaded()) return showAdmobInterstitial();
    VelmoAds& secondary = VelmoAds::Instance();
    if (secondary.IsVelmointerstitalAvailable()) secondary.ShowVelmoInterstitial();
}

void AdsHandler::showAdmobInterstitial() {
    // Callers check IsInterstitialLoaded first. The reload below is queued whatever comes of the
    // show.
    AdmobAds::Instance().ShowInterstitialAd();
    // The facade alone asks for the next primary interstitial, and only after showing one.
    invoke(&AdsHandler::PreloadAdmobInterstitial, kInterstitialReloadSeconds);
}

// The loaded check runs inside admobonly, after the delay, so an interstitial that arrives during
// that second is still shown.
void AdsHandler::InvokedAdmobOnly() { invoke(&AdsHandler::admobonly, kAdmobOnlyDelaySeconds); }

void AdsHandler::PreloadAdmobInterstitial() { AdmobAds::Instance().RequestAndLoadInterstitialAd(); }

void AdsHandler::ShowRewardedVideo() {
    AdmobAds& primary = AdmobAds::Instance();
    if (primary.isRewardedAdLoaded()) primary.ShowRewardedAd();
}

void AdsHandler::VelmoRewardedAd() {
    VelmoAds& secondary = VelmoAds::Instance();
    if (secondary.VelmoRewardedAdReady()) secondary.ShowVelmoRewardedAd();
}

// This is the primary network's path, which also queues the next rewarded ad; the secondary client
// calls GiveReward_Velmo itself.
void AdsHandler::OnUserEarnedRewardCalled() { RewardsScript::Instance().GiveReward(); }

void AdsHandler::describe(engine::Inspector& in) {
    in.readOnly("Instance", Instance);
    in.field("AppopenAdDialog", AppopenAdDialog);
    in.op("ShowBannerOnTop", &AdsHandler::ShowBannerOnTop);
    in.op("ShowLargeBanner", &AdsHandler::ShowLargeBanner);
    in.op("HideTopBanner", &AdsHandler::HideTopBanner);
    in.op("HideLargeBanner", &AdsHandler::HideLargeBanner);
    in.op("ShowAppOpenAd", &AdsHandler::ShowAppOpenAd);
    in.op("VelmoInterstitial", &AdsHandler::VelmoInterstitial);
    in.op("AdmobThenVelmo", &AdsHandler::AdmobThenVelmo);
    in.op("InvokedAdmobOnly", &AdsHandler::InvokedAdmobOnly);
    in.op("admobonly", &AdsHandler::admobonly);
    in.op("ShowRewardedVideo", &AdsHandler::ShowRewardedVideo);
    in.op("VelmoRewardedAd", &AdsHandler::VelmoRewardedAd);
    in.op("OnUserEarnedRewardCalled", &AdsHandler::OnUserEarnedRewardCalled);
    in.op("AppOpenAd", &AdsHandler::AppOpenAd);
    in.op("PreloadAdmobInterstitial", &AdsHandler::PreloadAdmobInterstitial);
}

}  // namespace game
