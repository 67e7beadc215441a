/*
 * Simulates the primary network on two delivery paths. Initialisation and app-state notices
 * collect in a list that each tick runs on a short-lived thread, while load answers and the
 * inspector's close go through the shared answer queue. A load counts itself in its format's
 * record and settles its result at once from the unit id, the connection and the fill setting, and
 * only the delivery waits. The records hold weak pointers, so the game alone decides how long its
 * views and ads live.
 */
#include "platform/adsdk/primary_ad_sdk.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/adsdk/ad_answer_queue.h"
#include "platform/adsdk/ad_screen.h"
#include "platform/device/reachability.h"
#include "platform/engine/engine.h"

namespace engine {

PrimaryAdSdk::PrimaryAdSdk(Engine& engine, const Reachability& reachability, AdScreen& screen, AdAnswerQueue& answers,
                           AdFill fill)
    : engine_(engine), reachability_(reachability), screen_(screen), answers_(answers) {
    for (Record& record : records_) record.fill = fill;
}

void PrimaryAdSdk::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Only queues the work: initialized_ stays false until the next tick runs this notice. The
    // flag is set before the completion is called, so the completion already sees an initialised
    // network.
    threadNotices_.push_back([this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        onComplete(InitializationStatus{});
    });
}

void PrimaryAdSdk::onAppStateChanged(std::function<void(AppState)> listener) {
    appStateListeners_.push_back(std::move(listener));
}

void PrimaryAdSdk::appPauseChanged(bool paused) {
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    // Queues one notice per listener with its own copy of the handler and the state. Pausing and
    // resuming between two ticks therefore delivers both changes in order, Background then
    // Foreground, and a listener registered afterwards hears neither.
    for (const auto& listener : appStateListeners_) threadNotices_.push_back([listener, state] { listener(state); });
}

void PrimaryAdSdk::runOnMainThread(std::function<void()> action) { engine_.postToMainThread(std::move(action)); }

void PrimaryAdSdk::tick() {
    if (threadNotices_.empty()) return;
    std::vector<std::function<void()>> notices;
    // Emptying the member first lets a handler queue further notices while the loop runs: they
    // land in the fresh list and wait for the next tick instead of disturbing the iteration.
    notices.swap(threadNotices_);
    std::vector<std::string> failures;
    // Joined before the tick returns, so that a run repeats exactly; what the game posts from this thread
    // still goes through the main thread's queue as it would on a phone.
    std::thread networkThread([&notices, &failures] {
        for (auto& notice : notices) {
            // An exception leaving a thread's function would terminate the program. Catching
            // around each notice also lets the ones behind it still run.
            try {
                notice();
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            }
        }
    });
    // The caller is blocked here while the handlers run, which is why the members they touch and
    // the failures list need no lock. Failures are logged only afterwards, from the calling
    // thread.
    networkThread.join();
    for (const std::string& failure : failures)
        engine_.log().error("Simulated primary ad network: a handler failed on the network's thread: " + failure);
}

std::shared_ptr<BannerView> PrimaryAdSdk::createBannerView(std::string unitId, BannerView::Size size,
                                                           BannerView::Position position) {
    auto view = std::make_shared<BannerView>(*this, std::move(unitId), size, position);
    // A newer view of the same format replaces the older one in the record, but the older one
    // still works for whoever holds it.
    records_[index(view->format())].view = view;
    return view;
}

void PrimaryAdSdk::loadBanner(std::shared_ptr<BannerView> view, const AdRequest&) {
    const PrimaryAdFormat format = view->format();
    ++records_[index(format)].requests;
    std::optional<AdError> error = refusal(format, view->unitId());
    // Banners report an empty fill as a NoFill error, unlike full-screen loads, which pass neither
    // an ad nor an error.
    if (!error && records_[index(format)].fill == AdFill::NoAd) error = AdError(AdError::Code::NoFill, "No ad to show.");
    answers_.postAfterLatency([view = std::move(view), error = std::move(error)] { view->answer(error); });
}

void PrimaryAdSdk::loadInterstitial(const std::string& unitId, const AdRequest&, LoadCompletion completion) {
    loadFullScreen(PrimaryAdFormat::Interstitial, unitId, FullScreenAd::Orientation::LandscapeLeft, std::move(completion));
}

void PrimaryAdSdk::loadRewarded(const std::string& unitId, const AdRequest&, LoadCompletion completion) {
    loadFullScreen(PrimaryAdFormat::Rewarded, unitId, FullScreenAd::Orientation::LandscapeLeft, std::move(completion));
}

void PrimaryAdSdk::loadRewardedInterstitial(const std::string& unitId, const AdRequest&, LoadCompletion completion) {
    loadFullScreen(PrimaryAdFormat::RewardedInterstitial, unitId, FullScreenAd::Orientation::LandscapeLeft,
                   std::move(completion));
}

void PrimaryAdSdk::loadAppOpen(const std::string& unitId, FullScreenAd::Orientation orientation, const AdRequest&,
                               LoadCompletion completion) {
    loadFullScreen(PrimaryAdFormat::AppOpen, unitId, orientation, std::move(completion));
}

void PrimaryAdSdk::loadFullScreen(PrimaryAdFormat format, const std::string& unitId,
                                  FullScreenAd::Orientation orientation, LoadCompletion completion) {
    Record& record = records_[index(format)];
    ++record.requests;
    std::optional<AdError> error = refusal(format, unitId);
    // Copied now, so changing the fill setting while the answer is under way affects only later
    // loads.
    const bool filled = record.fill == AdFill::Ad;
    answers_.postAfterLatency([this, format, unitId, orientation, error, filled, completion = std::move(completion)] {
        if (error) return completion(nullptr, error);
        if (!filled) return completion(nullptr, std::nullopt);
        // The ad is created only when the answer is due. The record merely observes it, so it is
        // gone after the completion unless the game keeps the pointer.
        auto ad = std::make_shared<FullScreenAd>(screen_, format, unitId, orientation);
        records_[index(format)].ad = ad;
        completion(ad, std::nullopt);
    });
}

// The first reason that applies wins: an empty unit id is reported even when the device is
// offline. NoAd is not a refusal here, because each kind of load reports it in its own way.
std::optional<AdError> PrimaryAdSdk::refusal(PrimaryAdFormat format, const std::string& unitId) const {
    if (unitId.empty()) return AdError(AdError::Code::InvalidRequest, "The ad unit id is empty.");
    if (!reachability_.reachable()) return AdError(AdError::Code::Network, "The device is offline.");
    if (records_[index(format)].fill == AdFill::Error)
        return AdError(AdError::Code::Internal, "The ad server answered with an error.");
    return std::nullopt;
}

void PrimaryAdSdk::openAdInspector(std::function<void(const std::optional<AdError>&)> onClosed) {
    answers_.postNextTick([this, onClosed = std::move(onClosed)] {
        // Judged when the inspector closes, not when it was opened, so an initialisation finished
        // in between counts.
        if (initialized_) return onClosed(std::nullopt);
        onClosed(AdError(AdError::Code::NotInitialized, "The ad inspector needs an initialised network."));
    });
}

nlohmann::json PrimaryAdSdk::state() const {
    nlohmann::json out{{"initialized", initialized_}};
    for (const auto& [format, name] : kPrimaryAdFormatNames.entries) {
        const Record& record = records_[index(format)];
        nlohmann::json entry{{"requests", record.requests}};
        if (format == PrimaryAdFormat::Banner || format == PrimaryAdFormat::LargeBanner) {
            auto view = record.view.lock();
            // An expired pointer locks to null, so an object the game has released reads as not
            // held, just like a destroyed one.
            entry["held"] = view && !view->destroyed();
            entry["visible"] = view && view->visible();
        } else {
            auto ad = record.ad.lock();
            entry["held"] = ad && !ad->destroyed();
            entry["canShow"] = ad && ad->canShow();
        }
        out[std::string(name)] = std::move(entry);
    }
    return out;
}

}  // namespace engine
