#include "platform/present/house_ads.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/adsdk/ad_networks.h"
#include "platform/engine/clock.h"

namespace engine {

namespace {

using CardKind = AdOverlay::CardKind;

struct Creative {
    CardKind kind;
    const char* headline;
    const char* body;
};

// There is no advertiser behind the simulated networks, so every ad shows the game's own house creative.
// Each says only what holds for every player, on the first start as much as after many: no offers, no
// counts, no earlier visit.
Creative creativeFor(std::string_view format) {
    if (format == "rewarded" || format == "rewardedInterstitial")
        return {CardKind::Rewarded, "Stay for your reward", "Watch to the end to collect it; closing early forfeits it."};
    if (format == "appOpen") return {CardKind::AppOpen, "Ready for the trail?", "Pick a world, a weather and a vehicle, then beat the clock."};
    // A banner's full-screen show is the page its tap opened.
    if (format == "banner" || format == "largeBanner")
        return {CardKind::LandingPage, "Thanks for stopping by", "Close this page to get back to the trail."};
    return {CardKind::Interstitial, "Mud, sand or snow?", "Winter or desert, rain or fog: pick them before you drive."};
}

constexpr const char* kBannerHeadline = "Race the countdown through mud, sand and snow";
constexpr const char* kMediumRectHeadline = "Earn coins, unlock vehicles in the garage";

}  // namespace

// Only references are kept, so the networks and the clock must outlive this object.
HouseAds::HouseAds(AdNetworks& networks, const Clock& clock) : networks_(networks), clock_(clock) {}

const AdOverlay& HouseAds::update() {
    // Empty when the network has no view for the format or the view is hidden. Since update()
    // assigns every slot anew, an ad that has gone disappears from the overlay on the next frame.
    auto panel = [this](PrimaryAdFormat format, const char* headline) -> std::optional<AdOverlay::Panel> {
        auto view = networks_.primary().bannerView(format);
        if (!view || !view->visible()) return std::nullopt;
        return AdOverlay::Panel{"primary", headline};
    };
    overlay_.banner = panel(PrimaryAdFormat::Banner, kBannerHeadline);
    overlay_.mediumRect = panel(PrimaryAdFormat::LargeBanner, kMediumRectHeadline);
    overlay_.card = card();
    return overlay_;
}

float HouseAds::bannerBand(Vec2 screen) const {
    auto view = networks_.primary().bannerView(PrimaryAdFormat::Banner);
    return view && view->holdsPlace() ? AdOverlay::bannerRect(screen).height : 0;
}

std::optional<AdOverlay::Card> HouseAds::card() {
    const AdScreen& screen = networks_.screen();
    if (!screen.showing()) {
        onShow_.reset();
        return std::nullopt;
    }
    // The show count tells one ad from the next even when no frame fell between them: if it goes
    // from 3 to 4 while showing() stays set, the start time is taken afresh and the countdown
    // begins again at 5. The time is that of the first update() to see the ad.
    if (!onShow_ || onShow_->number != screen.shownCount()) onShow_ = OnShow{screen.shownCount(), clock_.realTime()};
    const AdScreen::Presentation& shown = *screen.showing();
    Creative creative = creativeFor(shown.format);
    AdOverlay::Card card;
    card.kind = creative.kind;
    card.network = shown.network;
    card.headline = creative.headline;
    card.body = creative.body;
    if (creative.kind == CardKind::Rewarded) card.secondsLeft = rewardCountdown();
    return card;
}

// Needs onShow_ to be set, which card() does just before calling. After 3.2 s, 1.8 s are left and
// the card says 2; from 5 s on the result is held at 0, the value close() pays out on.
std::optional<int> HouseAds::rewardCountdown() const {
    // Frame deltas add up to a hair under the whole seconds they make; that must not leave a second to go.
    constexpr double kSlack = 1e-9;
    double left = kRewardSeconds - (clock_.realTime() - onShow_->since);
    return std::max(0, static_cast<int>(std::ceil(left - kSlack)));
}

bool HouseAds::cardStillUp() const {
    return onShow_ && networks_.screen().busy() && networks_.screen().shownCount() == onShow_->number;
}

bool HouseAds::takesKey(bool backKey) {
    if (!coversGame()) return false;
    // back() may remove the card, so coversGame() has to be asked first; this press still belongs
    // to the ad that was up when it came.
    if (backKey) back();
    return true;
}

bool HouseAds::takesPointer(PointerPhase phase, Vec2 point, Vec2 screen) {
    if (phase == PointerPhase::Down) {
        // Each new press decides afresh who owns the pointer, so one that misses the ads also
        // clears an ownership left from before.
        adHasPointer_ = press(point, screen);
        return adHasPointer_;
    }
    if (adHasPointer_) {
        // The release ends the ownership but is itself still taken, so the game gets no Up for a
        // Down it never heard, even when the press has already closed the card.
        adHasPointer_ = phase != PointerPhase::Up;
        return true;
    }
    return coversGame();
}

bool HouseAds::press(Vec2 point, Vec2 screen) {
    // The card the player saw may be gone already, or replaced by the next ad: such a press ends nothing.
    switch (overlay_.partAt(point, screen)) {
        case AdOverlay::Part::CloseButton:
            if (cardStillUp()) close();
            return true;
        case AdOverlay::Part::Card:
            if (cardStillUp()) networks_.click();
            return true;
        case AdOverlay::Part::Banner: tapBanner(false); return true;
        case AdOverlay::Part::MediumRect: tapBanner(true); return true;
        case AdOverlay::Part::None: break;
    }
    return false;
}

bool HouseAds::back() {
    if (!overlay_.card) return false;
    if (cardStillUp()) close();
    return true;
}

// overlay_.card must hold a card; press() and back() both make sure of it through what they test
// first.
void HouseAds::close() {
    const AdOverlay::Card& card = *overlay_.card;
    // If the last frame drew "1" and the fifth second passed before the press, the ad still ends
    // as Closed without a reward.
    if (card.kind == CardKind::Rewarded) {
        // As the countdown on the card said when the player pressed.
        const bool earned = card.secondsLeft == 0;
        networks_.finish(earned ? AdOutcome::Completed : AdOutcome::Closed, earned);
    } else {
        networks_.finish(card.kind == CardKind::LandingPage ? AdOutcome::Closed : AdOutcome::Completed);
    }
    // Dropped at once rather than at the next update(), so a second press in the same frame cannot
    // end the ad again. It comes last because `card` refers into it.
    overlay_.card.reset();
}

void HouseAds::tapBanner(bool mediumRect) {
    // The view may have gone since update() read it; the tap then does nothing, though press()
    // still reports it as taken.
    if (auto view = networks_.primary().bannerView(mediumRect ? PrimaryAdFormat::LargeBanner : PrimaryAdFormat::Banner)) view->click();
}

}  // namespace engine
