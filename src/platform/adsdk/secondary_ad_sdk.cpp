/*
 * Simulates the secondary network around a table of placements. A load is judged when it is
 * requested, except for initialisation, and its answer updates the placement before the listener
 * hears of it. A show needs a ready placement, spends its ad and passes the shared screen's
 * callbacks on to the listener. Listeners are held by reference together with a weak lifetime
 * handle, which must be checked before each delayed call.
 */
#include "platform/adsdk/secondary_ad_sdk.h"

#include <nlohmann/json.hpp>

#include "platform/adsdk/ad_answer_queue.h"
#include "platform/adsdk/ad_screen.h"
#include "platform/device/reachability.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

using LoadError = SecondaryLoadListener::Error;
using ShowError = SecondaryShowListener::Error;
using Completion = SecondaryShowListener::Completion;

// Failed does not reach this from a show, whose callback reports it as an error first.
Completion completionOf(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Completed: return Completion::Completed;
        case AdOutcome::Skipped: return Completion::Skipped;
        default: return Completion::Unknown;
    }
}

}  // namespace

SecondaryAdSdk::SecondaryAdSdk(Log& log, const Reachability& reachability, AdScreen& screen, AdAnswerQueue& answers,
                               AdFill fill)
    : log_(log), reachability_(reachability), screen_(screen), answers_(answers), fill_{fill, fill} {}

void SecondaryAdSdk::definePlacement(const std::string& placementId, SecondaryAdFormat format) {
    // Defining an existing placement again changes only its format; its load count and its loaded
    // and ready flags stay.
    placements_[placementId].format = format;
}

void SecondaryAdSdk::initialize(const std::string& gameId, bool testMode) {
    answers_.postNextTick([this, gameId, testMode] {
        if (gameId.empty()) {
            log_.warning("Simulated secondary ad network: initialisation refused: the game id is empty (set it in the build settings)");
            return;
        }
        initialized_ = true;
        testMode_ = testMode;
    });
}

void SecondaryAdSdk::load(const std::string& placementId, SecondaryLoadListener& listener) {
    // Counts every request, even for an unknown placement, so this total can exceed the sum of the
    // placements' own counts.
    ++loads_;
    auto placement = placements_.find(placementId);
    if (placement != placements_.end()) ++placement->second.loads;
    // The refusal is worked out now, at the request, so going offline or changing the fill during
    // the latency does not alter this answer.
    answers_.postAfterLatency([this, placementId, refusal = loadRefusal(placementId), &listener,
                               alive = listener.listenerLifetime()] { answerLoad(placementId, refusal, listener, alive); });
}

std::optional<SecondaryAdSdk::Refusal> SecondaryAdSdk::loadRefusal(const std::string& placementId) const {
    auto placement = placements_.find(placementId);
    if (placement == placements_.end())
        return Refusal{LoadError::InvalidArgument, "Placement '" + placementId + "' is not set up for this game."};
    if (!reachability_.reachable()) return Refusal{LoadError::NoConnection, "No internet connection."};
    // The format's setting is read only after the placement is found, since the placement supplies
    // the format. Error leaves the switch for the internal error below.
    switch (fill_[static_cast<std::size_t>(placement->second.format)]) {
        case AdFill::Ad: return std::nullopt;
        case AdFill::NoAd: return Refusal{LoadError::NoFill, "No ad to show for placement '" + placementId + "'."};
        case AdFill::Error: break;
    }
    return Refusal{LoadError::Internal, "The ad server answered with an error."};
}

void SecondaryAdSdk::answerLoad(const std::string& placementId, std::optional<Refusal> refusal,
                                SecondaryLoadListener& listener, const std::weak_ptr<void>& alive) {
    // Checked when the answer is due, and it overrides any earlier refusal. A load requested just
    // before initialisation finishes can therefore still succeed.
    if (!initialized_) refusal = Refusal{LoadError::NotInitialized, "The network is not initialized."};
    if (auto placement = placements_.find(placementId); placement != placements_.end()) {
        placement->second.loaded = !refusal;
        // A failed load does not take away an ad that is still waiting. After one success and then
        // one failure, loaded is false but ready stays true, and the placement can still show.
        placement->second.ready = placement->second.ready || !refusal;
    }
    // The network loads whether or not anyone is still listening.
    if (alive.expired()) return;
    if (refusal) return listener.onLoadFailed(placementId, refusal->error, refusal->message);
    listener.onLoaded(placementId);
}

void SecondaryAdSdk::show(const std::string& placementId, SecondaryShowListener& listener) {
    auto placement = placements_.find(placementId);
    // The checks run in a fixed order and the first that fails is reported, straight from within
    // this call. The placement must be known to exist before its ready flag or format is read.
    if (!initialized_) return listener.onShowFailed(placementId, ShowError::NotInitialized, "The network is not initialized.");
    if (placement == placements_.end())
        return listener.onShowFailed(placementId, ShowError::InvalidArgument,
                                     "Placement '" + placementId + "' is not set up for this game.");
    if (!reachability_.reachable()) return listener.onShowFailed(placementId, ShowError::NoConnection, "No internet connection.");
    if (!placement->second.ready)
        return listener.onShowFailed(placementId, ShowError::NotReady, "Placement '" + placementId + "' has no ad loaded.");
    if (screen_.busy()) return listener.onShowFailed(placementId, ShowError::AlreadyShowing, "Another ad is on show.");
    const std::string format(kSecondaryAdFormatNames.name(placement->second.format));
    // Refused, not spent: the placement's ad can still show once the cap is over.
    if (double wait = screen_.cappedFor(format); wait > 0)
        return listener.onShowFailed(placementId, ShowError::FrequencyCapped, AdScreen::cappedMessage(wait));
    // Spent as soon as the show starts, so a playback that fails also needs a new load. The loaded
    // flag is left alone, as it records the last load's answer.
    placement->second.ready = false;
    // The callbacks run whenever the player acts, possibly after the listener is gone. The handle
    // tells them so without keeping the listener alive.
    std::weak_ptr<void> alive = listener.listenerLifetime();
    screen_.begin(
        {"secondary", format, placementId},
        [placementId, &listener, alive](AdOutcome outcome, bool) {
            if (alive.expired()) return;
            // A failure here follows an onShowStarted, whereas the refusals above come without
            // one.
            if (outcome == AdOutcome::Failed)
                return listener.onShowFailed(placementId, ShowError::VideoPlayerError, "The video could not be played.");
            listener.onShowCompleted(placementId, completionOf(outcome));
        },
        [placementId, &listener, alive] {
            if (!alive.expired()) listener.onShowClicked(placementId);
        });
    listener.onShowStarted(placementId);
}

bool SecondaryAdSdk::anyLoaded(SecondaryAdFormat format) const {
    // Looks at the last load's answer, not at readiness, so a placement whose ad has been shown
    // still counts until a later load fails.
    for (const auto& [id, placement] : placements_)
        if (placement.format == format && placement.loaded) return true;
    return false;
}

nlohmann::json SecondaryAdSdk::state() const {
    // Starts as an object so that a network without placements reads as {} and not as null.
    nlohmann::json placements = nlohmann::json::object();
    for (const auto& [id, p] : placements_)
        placements[id] = {{"format", std::string(kSecondaryAdFormatNames.name(p.format))},
                          {"loaded", p.loaded},
                          {"ready", p.ready},
                          {"loads", p.loads}};
    return {{"initialized", initialized_},
            {"isAdLoaded", anyLoaded(SecondaryAdFormat::Interstitial)},
            {"isRewardedAdLoaded", anyLoaded(SecondaryAdFormat::Rewarded)},
            {"loads", loads_},
            {"placements", std::move(placements)}};
}

}  // namespace engine
