#pragma once
// The primary ad network, simulated: banners, interstitials, rewarded ads, rewarded interstitials and
// app-open ads that load (or fail) after the network's latency, as the fill setting of their format says.
// As the real network does, it delivers its initialisation completion and the app-state notices on a
// thread of its own; the game posts back to the main thread with runOnMainThread. Load answers, ad events
// and the inspector's close arrive on the main thread.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsdk/ad_error.h"
#include "platform/adsdk/ad_fill.h"
#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/full_screen_ad.h"
#include "platform/adsdk/primary_ad_format.h"

namespace engine {

class AdAnswerQueue;
class AdScreen;
class Engine;
class Reachability;

class PrimaryAdSdk {
public:
    enum class AppState { Background, Foreground };
    static constexpr NameTable<AppState, 2> kAppStateNames{{{{AppState::Background, "Background"}, {AppState::Foreground, "Foreground"}}}};

    struct RequestConfiguration {
        enum class ChildDirected { Unspecified, Yes, No };
        ChildDirected tagForChildDirectedTreatment = ChildDirected::Unspecified;
        std::vector<std::string> testDeviceIds;
    };
    struct InitializationStatus {
        bool ready = true;
    };
    // Either an error, or no ad (no fill), or a loaded ad.
    using LoadCompletion = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    PrimaryAdSdk(Engine& engine, const Reachability& reachability, AdScreen& screen, AdAnswerQueue& answers, AdFill fill);
    PrimaryAdSdk(const PrimaryAdSdk&) = delete;
    PrimaryAdSdk& operator=(const PrimaryAdSdk&) = delete;

    // What the game calls.
    void setIosAppPauseOnBackground(bool pause) { iosAppPauseOnBackground_ = pause; }
    void setRequestConfiguration(RequestConfiguration configuration) { configuration_ = std::move(configuration); }
    // `onComplete` runs once, on the network's own thread, in the next frame-start tick.
    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    // Each change of the app's state reaches `listener` on the network's own thread, in the next tick.
    void onAppStateChanged(std::function<void(AppState)> listener);
    // The network's event executor: `action` runs on the main thread at the start of a later frame.
    void runOnMainThread(std::function<void()> action);
    std::shared_ptr<BannerView> createBannerView(std::string unitId, BannerView::Size size, BannerView::Position position);
    void loadInterstitial(const std::string& unitId, const AdRequest& request, LoadCompletion completion);
    void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCompletion completion);
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadCompletion completion);
    void loadAppOpen(const std::string& unitId, FullScreenAd::Orientation orientation, const AdRequest& request,
                     LoadCompletion completion);
    // The inspector closes in the next tick: with an error before initialisation, without one after.
    void openAdInspector(std::function<void(const std::optional<AdError>&)> onClosed);

    // Tools.
    bool initialized() const { return initialized_; }
    bool iosAppPauseOnBackground() const { return iosAppPauseOnBackground_; }
    const RequestConfiguration& requestConfiguration() const { return configuration_; }
    void setFill(PrimaryAdFormat format, AdFill fill) { records_[index(format)].fill = fill; }
    // {"initialized", and per format: "held", "canShow" (full-screen) or "visible" (banners), "requests"}.
    nlohmann::json state() const;
    AdScreen& screen() { return screen_; }
    // The last view of that banner format the game loaded, while it lives: what the screen draws and taps.
    std::shared_ptr<BannerView> bannerView(PrimaryAdFormat format) const { return records_[index(format)].view.lock(); }

    // Called by AdNetworks.
    void appPauseChanged(bool paused);
    // Delivers the notices due on the network's thread, and waits for that thread.
    void tick();

private:
    friend class BannerView;

    struct Record {
        AdFill fill;
        int requests = 0;
        std::weak_ptr<FullScreenAd> ad;  // the last one loaded
        std::weak_ptr<BannerView> view;  // the last one created
    };

    static std::size_t index(PrimaryAdFormat format) { return static_cast<std::size_t>(format); }
    void loadBanner(std::shared_ptr<BannerView> view, const AdRequest& request);
    void loadFullScreen(PrimaryAdFormat format, const std::string& unitId, FullScreenAd::Orientation orientation,
                        LoadCompletion completion);
    // The error a load of `format` will end with, if any, decided when it is requested.
    std::optional<AdError> refusal(PrimaryAdFormat format, const std::string& unitId) const;

    Engine& engine_;
    const Reachability& reachability_;
    AdScreen& screen_;
    AdAnswerQueue& answers_;
    std::array<Record, 6> records_;
    bool initialized_ = false;
    bool iosAppPauseOnBackground_ = false;
    RequestConfiguration configuration_;
    std::vector<std::function<void(AppState)>> appStateListeners_;
    std::vector<std::function<void()>> threadNotices_;  // for the network's thread, in order
};

}  // namespace engine
