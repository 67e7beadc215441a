/*
 * Shows one loaded ad at most once and reports its course through the handlers. Showing checks
 * whether the ad and the shared screen are free, hands the screen two callbacks, then announces
 * the opening, the impression and the revenue in that order. The screen later calls back with an
 * outcome, which becomes either a failure or an optional reward followed by the close.
 */
#include "platform/adsdk/full_screen_ad.h"

#include "platform/adsdk/ad_screen.h"
#include "platform/engine/json_codec.h"

namespace engine {

FullScreenAd::FullScreenAd(AdScreen& screen, PrimaryAdFormat format, std::string unitId, Orientation orientation)
    : screen_(screen), format_(format), unitId_(std::move(unitId)), orientation_(orientation) {}

void FullScreenAd::present(RewardHandler onReward) {
    if (destroyed_) return fail(AdError::Code::Destroyed, "The ad was destroyed.");
    if (shown_) return fail(AdError::Code::AlreadyShown, "The ad has already been shown.");
    if (screen_.busy()) return fail(AdError::Code::AnotherAdShowing, "Another full-screen ad is on show.");
    const std::string format(kPrimaryAdFormatNames.name(format_));
    // Refused, not spent: the ad can still show once the cap is over.
    if (double wait = screen_.cappedFor(format); wait > 0) return fail(AdError::Code::FrequencyCapped, AdScreen::cappedMessage(wait));
    // Set before the screen starts, so a second show ends in AlreadyShown. Nothing resets it, so a
    // playback that fails later has used up the ad as well.
    shown_ = true;
    // The screen keeps the ad alive while it shows, whatever the game does with its own pointer.
    auto self = shared_from_this();
    screen_.begin({"primary", format, unitId_},
                  [self, onReward = std::move(onReward)](AdOutcome outcome, bool reward) { self->end(outcome, reward, onReward); },
                  [self] {
                      if (self->onClicked) self->onClicked();
                  });
    if (onOpened) onOpened();
    if (onImpression) onImpression();
    if (onPaid) onPaid(kImpressionValue);
}

void FullScreenAd::end(AdOutcome outcome, bool reward, const RewardHandler& onReward) {
    // A failed playback reaches onFailedToShow only: no reward is paid and onClosed stays silent,
    // although onOpened has already run.
    if (outcome == AdOutcome::Failed) return fail(AdError::Code::Internal, "The ad could not be played.");
    // The plain show() passes no handler, so an earned reward is then dropped.
    if (reward && onReward) onReward(kReward);
    if (onClosed) onClosed();
}

void FullScreenAd::fail(AdError::Code code, std::string message) {
    if (onFailedToShow) onFailedToShow(AdError(code, std::move(message)));
}

json JsonCodec<std::shared_ptr<FullScreenAd>>::toJson(const std::shared_ptr<FullScreenAd>& ad) {
    if (!ad) return nullptr;
    return {{"format", std::string(kPrimaryAdFormatNames.name(ad->format()))},
            {"unit", ad->unitId()},
            {"canShow", ad->canShow()},
            {"destroyed", ad->destroyed()}};
}

template void FieldCodec<std::shared_ptr<FullScreenAd>>::encode(const std::shared_ptr<FullScreenAd>&, json&);

}  // namespace engine
