/*
 * Requests, shows and retires ads of several formats through the primary ad SDK, and reports each
 * step to the log and an optional status text. Unit ids come in through configure, may be swapped
 * for test ids in onStart, and are read when a request is made. SDK initialization starts a
 * routine that spaces out the first requests. The full-screen formats share one load completion,
 * which stores the arrived ad in its slot and attaches its event handlers; both banners share one
 * setup function. Rewarded ads also carry a flag, rewardGranted_, that decides whether closing the
 * ad must schedule a replacement.
 */
#include "ads/admob_ads.h"

#include <charconv>

#include "ads/ads_handler.h"
#include "platform/adsdk/ad_networks.h"
#include "platform/device/device.h"
#include "platform/device/local_date_time_codec.h"
#include "platform/engine/inspector.h"
#include "platform/ui/ui_event_codec.h"

namespace game {

namespace {

using engine::AdError;
using engine::BannerView;
using engine::FullScreenAd;

// A real number as the network's reward amount prints by default: the shortest text that reads back the same.
std::string amountText(double amount) {
    // The shortest form of 10.0 is "10" and of 0.5 is "0.5", where std::to_string would give
    // "10.000000" and "0.500000". That shortest form of a double fits well within 32 characters,
    // and since to_chars writes no terminator the string is built from the pointer range.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return error == std::errc{} ? std::string(buffer, end) : std::to_string(amount);
}

std::string paidLine(std::string_view kind, const engine::AdValue& value) {
    return std::string(kind) + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

constexpr std::string_view kBannerPaid = "Banner ad received a paid event.";
// As long as the reward grant waits before asking for the next rewarded ad.
constexpr double kRewardedReloadSeconds = 1.2;

}  // namespace

// Must run before onStart, which takes the test ids, the test device id and nothing else from the
// kept settings_. The live ids are copied into the editable fields here and stay in force unless
// test ads are enabled.
void AdmobAds::configure(const BuildSettings::PrimaryAds& settings) {
    settings_ = settings;
    BannerID = settings.banner;
    LargeBannerID = settings.largeBanner;
    AndroidInterstitalID = settings.interstitial;
    AndroidRewardedVideoID = settings.rewarded;
    AndroidRewarededInterstitalID = settings.rewardedInterstitial;
    AndroidAppOpenID = settings.appOpen;
}

engine::PrimaryAdSdk& AdmobAds::sdk() const { return engine().services().get<engine::AdNetworks>().primary(); }

void AdmobAds::onStart() {
    // Overwrites whatever ids the fields hold, including ones edited since configure. Both banner
    // sizes share the one test banner id.
    if (isTestAdsEnabled) {
        BannerID = settings_.testBanner;
        LargeBannerID = settings_.testBanner;
        AndroidInterstitalID = settings_.testInterstitial;
        AndroidRewardedVideoID = settings_.testRewarded;
        AndroidRewarededInterstitalID = settings_.testRewardedInterstitial;
        AndroidAppOpenID = settings_.testAppOpen;
    }
    engine::PrimaryAdSdk& network = sdk();
    network.setIosAppPauseOnBackground(true);
    network.setRequestConfiguration({engine::PrimaryAdSdk::RequestConfiguration::ChildDirected::Unspecified,
                                     {"SIMULATOR", settings_.testDeviceId}});
    // The request configuration is set before initialization, and no ad is requested until the
    // completion handler has run.
    network.initialize(handler("HandleInitCompleteAction",
                               [this](const engine::PrimaryAdSdk::InitializationStatus& status) { HandleInitCompleteAction(status); }));
    network.onAppStateChanged(
        handler("OnAppStateChanged", [this](engine::PrimaryAdSdk::AppState state) { OnAppStateChanged(state); }));
}

// The status is not examined, so the first requests start whatever it reports. Both the text
// change and the routine start are passed to the main thread, as the SDK's callback may come on
// another one.
void AdmobAds::HandleInitCompleteAction(const engine::PrimaryAdSdk::InitializationStatus&) {
    log().info("Initialization complete.");
    sdk().runOnMainThread(handler("HandleInitCompleteAction", [this] {
        if (statusText) statusText->text = "Initialization complete.";
        startRoutine("InitializeAds", InitializeAds());
    }));
}

// The pauses are plain delays: a step does not wait for the ads of the step before it to arrive or
// fail. The large banner and the rewarded interstitial are not part of this sequence and load only
// through their own request methods.
engine::Routine AdmobAds::InitializeAds() {
    RequestAndLoadAppOpenAd();
    co_await adRequestDealylight;
    RequestBannerAd();
    RequestAndLoadInterstitialAd();
    co_await adRequestDealyForAds;
    RequestAndLoadRewardedAd();
}

engine::AdRequest AdmobAds::CreateAdRequest() const { return {{settings_.requestKeyword}}; }

void AdmobAds::PrintStatus(const std::string& message) {
    log().info(message);
    // The message is captured by value because the lambda may run after the caller's string is
    // gone. The log line is written at once, so it can appear before the text on screen changes.
    sdk().runOnMainThread(handler("PrintStatus", [this, message] {
        if (statusText) statusText->text = message;
    }));
}

void AdmobAds::raise(engine::UiEvent<>& event, std::string_view name) { event.invoke(*this, name); }

// Banners.

void AdmobAds::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    newBannerView(bannerView, BannerID, BannerView::Size::Banner, BannerView::Position::Top);
}

void AdmobAds::RequestLargeBannerAd() {
    PrintStatus("Requesting Banner ad.");
    newBannerView(LargebannerView, LargeBannerID, BannerView::Size::MediumRectangle, BannerView::Position::BottomRight);
}

// Taking the slot by reference lets both banners share this code. Their handlers raise the same
// events and print the same texts, so a listener cannot tell from them which banner is meant.
void AdmobAds::newBannerView(std::shared_ptr<BannerView>& slot, const std::string& unitId, BannerView::Size size,
                             BannerView::Position position) {
    // The old view is destroyed before the slot lets go of it; merely dropping this pointer would
    // not ask the SDK to take the banner down.
    if (slot) slot->destroy();
    slot = sdk().createBannerView(unitId, size, position);
    BannerView& view = *slot;
    view.onLoaded = handler("bannerView loaded", [this] {
        PrintStatus("Banner ad loaded.");
        raise(OnAdLoadedEvent, "OnAdLoadedEvent");
    });
    view.onFailedToLoad = handler("bannerView failed to load", [this](const AdError& error) {
        PrintStatus("Banner ad failed to load with error: " + error.message());
        raise(OnAdFailedToLoadEvent, "OnAdFailedToLoadEvent");
    });
    view.onFullScreenOpened = handler("bannerView opened", [this] {
        PrintStatus("Banner ad opening.");
        raise(OnAdOpeningEvent, "OnAdOpeningEvent");
    });
    view.onFullScreenClosed = handler("bannerView closed", [this] {
        PrintStatus("Banner ad closed.");
        raise(OnAdClosedEvent, "OnAdClosedEvent");
    });
    view.onPaid = handler("bannerView paid", [this](const engine::AdValue& value) { PrintStatus(paidLine(kBannerPaid, value)); });
    // Loading comes last so that every handler is in place before the first event can arrive.
    view.load(CreateAdRequest());
}

void AdmobAds::HideBannerAd() {
    if (bannerView) bannerView->hide();
}

void AdmobAds::HideLargeBannerAd() {
    if (LargebannerView) LargebannerView->hide();
}

// The pointer is kept, so a later hide or request still reaches this same view; the next request
// puts a new one in its place.
void AdmobAds::DestroyBannerAd() {
    if (bannerView) bannerView->destroy();
}

void AdmobAds::DestroyLargeBannerAd() {
    if (LargebannerView) LargebannerView->destroy();
}

// Full-screen formats.

engine::PrimaryAdSdk::LoadCompletion AdmobAds::completion(const AdStatusTexts& texts, AdSlot slot) {
    // The slot is a pointer to member, which lets one completion serve all four full-screen
    // formats. The texts are captured by reference, here and in the ad's handlers, so they must
    // outlive both the load and the ad; a temporary must not be passed.
    return handler("load completion", [this, &texts, slot](const std::shared_ptr<FullScreenAd>& ad,
                                                          const std::optional<AdError>& error) {
        // A failed load returns before the slot is touched, so whatever ad was there stays.
        if (error) return PrintStatus(std::string(texts.loadError) + error->message());
        if (!ad) return PrintStatus(std::string(texts.loadFailed));
        PrintStatus(std::string(texts.loaded));
        this->*slot = ad;
        // The app-open ad's four hours start when it arrives.
        if (slot == &AdmobAds::appOpenAd)
            appOpenExpireTime = engine().services().get<engine::Device>().clock.now().plusSeconds(APPOPEN_TIMEOUT);
        registerHandlers(*ad, texts, slot);
    });
}

void AdmobAds::registerHandlers(FullScreenAd& ad, const AdStatusTexts& texts, AdSlot slot) {
    // Only the plain rewarded ad gets a scheduled replacement; the rewarded interstitial has a
    // slot of its own and does not match here.
    const bool rewarded = slot == &AdmobAds::rewardedAd;
    ad.onOpened = handler("ad opened", [this, &texts] {
        PrintStatus(std::string(texts.opened));
        raise(OnAdOpeningEvent, "OnAdOpeningEvent");
    });
    ad.onClosed = handler("ad closed", [this, &texts, rewarded] {
        PrintStatus(std::string(texts.closed));
        // Decided before listeners run: a listener that calls ShowRewardedAd may reset
        // rewardGranted_, and a paid ad would then look unpaid.
        if (rewarded) replaceUnpaidRewardedAd();
        raise(OnAdClosedEvent, "OnAdClosedEvent");
    });
    ad.onImpression = handler("ad impression", [this, &texts] { PrintStatus(std::string(texts.impression)); });
    ad.onClicked = handler("ad clicked", [this, &texts] { PrintStatus(std::string(texts.click)); });
    ad.onFailedToShow = handler("ad failed to show", [this, &texts, rewarded](const AdError& error) {
        PrintStatus(std::string(texts.showError) + error.message());
        // A failed show raises no event, only the status line, but it can still need a
        // replacement, since the ad may no longer be usable.
        if (rewarded) replaceUnpaidRewardedAd();
    });
    ad.onPaid = handler("ad paid", [this, &texts](const engine::AdValue& value) { PrintStatus(paidLine(texts.paid, value)); });
}

void AdmobAds::RequestAndLoadInterstitialAd() {
    PrintStatus(std::string(kInterstitialTexts.request));
    // The destroyed ad stays in the field until the next one arrives, and reads as not ready meanwhile.
    if (interstitialAd) interstitialAd->destroy();
    sdk().loadInterstitial(AndroidInterstitalID, CreateAdRequest(), completion(kInterstitialTexts, &AdmobAds::interstitialAd));
}

// A non-null pointer is not enough, because a destroyed ad can still sit in the field.
bool AdmobAds::IsInterstitialLoaded() const { return interstitialAd && interstitialAd->canShow(); }

void AdmobAds::ShowInterstitialAd() {
    if (IsInterstitialLoaded()) return interstitialAd->show();
    PrintStatus("Interstitial ad is not ready yet.");
}

void AdmobAds::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

// Unlike the interstitial request, this does not destroy the current ad, which stays in its slot
// until a new one arrives.
void AdmobAds::RequestAndLoadRewardedAd() {
    PrintStatus(std::string(kRewardedTexts.request));
    sdk().loadRewarded(AndroidRewardedVideoID, CreateAdRequest(), completion(kRewardedTexts, &AdmobAds::rewardedAd));
}

bool AdmobAds::isRewardedAdLoaded() const { return rewardedAd && rewardedAd->canShow(); }

void AdmobAds::ShowRewardedAd() {
    try {
        // Being offline ends the call without a status line, whereas a missing ad is reported.
        if (!engine().services().get<engine::Device>().reachability.reachable()) return;
        if (!rewardedAd) return PrintStatus("Rewarded ad is not ready yet.");
        // Cleared for each show, so that a reward from an earlier ad does not suppress the
        // replacement of this one.
        rewardGranted_ = false;
        rewardedAd->show(handler("rewardedAd reward", [this](const engine::AdReward& reward) {
            // If the grant throws, the flag stays false and closing the ad still schedules a new
            // request.
            AdsHandler::Instance->OnUserEarnedRewardCalled();
            rewardGranted_ = true;  // only once the grant, which asks for the next ad, has gone through
            PrintStatus("Rewarded ad granted a reward: " + amountText(reward.amount));
        }));
    } catch (const std::exception&) {
        // Failures of the service lookup or of the show call end here as a log line and do not
        // reach the caller.
        log().info("Ad rewardvideoRequest Show issue");
    }
}

void AdmobAds::replaceUnpaidRewardedAd() {
    // A show refused because another ad was up leaves this one ready: nothing to replace.
    if (rewardGranted_ || isRewardedAdLoaded()) return;
    // With a grant, the request for the next ad comes from the grant itself, so this path covers
    // an ad closed early or one that failed to show. For example, closing without a reward leaves
    // the flag false and asks again 1.2 seconds later.
    invoke(&AdmobAds::RequestAndLoadRewardedAd, kRewardedReloadSeconds);
}

void AdmobAds::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus(std::string(kRewardedInterstitialTexts.request));
    sdk().loadRewardedInterstitial(AndroidRewarededInterstitalID, CreateAdRequest(),
                                   completion(kRewardedInterstitialTexts, &AdmobAds::rewardedInterstitialAd));
}

void AdmobAds::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return PrintStatus("Rewarded Interstitial ad is not ready yet.");
    rewardedInterstitialAd->show(handler("rewardedInterstitialAd reward", [this](const engine::AdReward& reward) {
        PrintStatus("Rewarded interstitial granded a reward: " + amountText(reward.amount));
    }));
}

// App-open ad.

bool AdmobAds::IsAppOpenAdAvailable() const {
    // The comparison is strict, so at the exact expiry time the ad already counts as unavailable.
    // An expired ad is not removed here; it stays until the next request or destroy.
    return appOpenAd && appOpenAd->canShow() && engine().services().get<engine::Device>().clock.now() < appOpenExpireTime;
}

void AdmobAds::RequestAndLoadAppOpenAd() {
    PrintStatus(std::string(kAppOpenTexts.request));
    // This empties the slot, so no app-open ad is available until the new load succeeds, and a
    // failed load leaves it empty.
    DestroyAppOpenAd();
    sdk().loadAppOpen(AndroidAppOpenID, FullScreenAd::Orientation::LandscapeLeft, CreateAdRequest(),
                      completion(kAppOpenTexts, &AdmobAds::appOpenAd));
}

void AdmobAds::ShowAppOpenAd() {
    // Stays silent when nothing is available, as this also runs when the app returns to the
    // foreground, possibly before the first ad has loaded.
    if (IsAppOpenAdAvailable()) appOpenAd->show();
}

void AdmobAds::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->destroy();
    appOpenAd.reset();
}

void AdmobAds::OnAppStateChanged(engine::PrimaryAdSdk::AppState state) {
    log().info("App State is " + std::string(engine::PrimaryAdSdk::kAppStateNames.name(state)));
    // The state is logged on the calling thread, but showing the ad is left to the main thread.
    // Going to the background has no effect beyond the log line.
    sdk().runOnMainThread(handler("OnAppStateChanged", [this, state] {
        if (state == engine::PrimaryAdSdk::AppState::Foreground) ShowAppOpenAd();
    }));
}

// Tools.

void AdmobAds::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    sdk().openAdInspector(handler("OpenAdInspector", [this](const std::optional<AdError>& error) {
        if (error) return PrintStatus("Ad inspector failed to open with error: " + error->toString());
        PrintStatus("Ad inspector opened successfully.");
    }));
}

void AdmobAds::LoadUmpScene() { engine().loadScene("GoogleUmpScene"); }

void AdmobAds::describe(engine::Inspector& in) {
    in.readOnly("Instance", _instance);
    in.field("isTestAdsEnabled", isTestAdsEnabled);
    // Each request reads its id at the moment of the call, so a changed id takes effect with the
    // next request and leaves loaded ads alone. Changes made before onStart are lost when test ads
    // are enabled.
    in.field("BannerID", BannerID);
    in.field("LargeBannerID", LargeBannerID);
    in.field("AndroidInterstitalID", AndroidInterstitalID);
    in.field("AndroidRewardedVideoID", AndroidRewardedVideoID);
    in.field("AndroidRewarededInterstitalID", AndroidRewarededInterstitalID);
    in.field("AndroidAppOpenID", AndroidAppOpenID);
    in.readOnly("APPOPEN_TIMEOUT", APPOPEN_TIMEOUT);
    in.field("appOpenExpireTime", appOpenExpireTime);
    in.readOnly("appOpenAd", appOpenAd);
    in.readOnly("bannerView", bannerView);
    in.readOnly("LargebannerView", LargebannerView);
    in.readOnly("interstitialAd", interstitialAd);
    in.readOnly("rewardedAd", rewardedAd);
    in.readOnly("rewardedInterstitialAd", rewardedInterstitialAd);
    in.readOnly("OnAdLoadedEvent", OnAdLoadedEvent);
    in.readOnly("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent);
    in.readOnly("OnAdOpeningEvent", OnAdOpeningEvent);
    in.readOnly("OnAdClosedEvent", OnAdClosedEvent);
    in.field("statusText", statusText);
    // The two waits are exposed as their lengths in seconds rather than as wait objects.
    in.readOnly("adRequestDealylight", adRequestDealylight.wait.seconds);
    in.readOnly("adRequestDealyForAds", adRequestDealyForAds.wait.seconds);

    in.op("RequestBannerAd", &AdmobAds::RequestBannerAd);
    in.op("RequestLargeBannerAd", &AdmobAds::RequestLargeBannerAd);
    in.op("HideBannerAd", &AdmobAds::HideBannerAd);
    in.op("HideLargeBannerAd", &AdmobAds::HideLargeBannerAd);
    in.op("DestroyBannerAd", &AdmobAds::DestroyBannerAd);
    in.op("DestroyLargeBannerAd", &AdmobAds::DestroyLargeBannerAd);
    in.op("RequestAndLoadInterstitialAd", &AdmobAds::RequestAndLoadInterstitialAd);
    in.op("IsInterstitialLoaded", &AdmobAds::IsInterstitialLoaded);
    in.op("ShowInterstitialAd", &AdmobAds::ShowInterstitialAd);
    in.op("DestroyInterstitialAd", &AdmobAds::DestroyInterstitialAd);
    in.op("RequestAndLoadRewardedAd", &AdmobAds::RequestAndLoadRewardedAd);
    in.op("isRewardedAdLoaded", &AdmobAds::isRewardedAdLoaded);
    in.op("ShowRewardedAd", &AdmobAds::ShowRewardedAd);
    in.op("RequestAndLoadRewardedInterstitialAd", &AdmobAds::RequestAndLoadRewardedInterstitialAd);
    in.op("ShowRewardedInterstitialAd", &AdmobAds::ShowRewardedInterstitialAd);
    in.op("IsAppOpenAdAvailable", &AdmobAds::IsAppOpenAdAvailable);
    in.op("IfIsAppOpenAdAvailable", &AdmobAds::IfIsAppOpenAdAvailable);
    in.op("RequestAndLoadAppOpenAd", &AdmobAds::RequestAndLoadAppOpenAd);
    in.op("ShowAppOpenAd", &AdmobAds::ShowAppOpenAd);
    in.op("DestroyAppOpenAd", &AdmobAds::DestroyAppOpenAd);
    in.op("OnAppStateChanged", &AdmobAds::OnAppStateChanged);
    in.op("OpenAdInspector", &AdmobAds::OpenAdInspector);
    in.op("LoadUmpScene", &AdmobAds::LoadUmpScene);
    in.op("PrintStatus", &AdmobAds::PrintStatus);
}

}  // namespace game
