#pragma once
// The simulated ad networks' ads as the player sees and touches them. Each frame it reads what the networks
// have on screen into the AdOverlay the renderer draws (the top banner, the medium rectangle, the card of a
// full-screen ad), and it answers the player's presses on them as the ads' own views would: the close
// button ends the ad, the card is a tap on the ad, a banner opens its landing page.
//
// Every key and pointer event on its way to the game passes here first, the window's and the automation
// driver's alike, so that automation can do only what a player can: what an ad takes, the game never hears.
#include <cstddef>
#include <optional>

#include "platform/render/ad_overlay.h"

namespace engine {

class AdNetworks;
class Clock;

class HouseAds {
public:
    // A rewarded ad closed before this many real seconds on show pays nothing.
    static constexpr double kRewardSeconds = 5;

    HouseAds(AdNetworks& networks, const Clock& clock);

    // What shows now; call it once a frame, after the step and before drawing.
    const AdOverlay& update();
    // What update() read last: what the player sees, and so what a press lands on.
    const AdOverlay& overlay() const { return overlay_; }

    enum class PointerPhase { Down, Move, Up };

    // A key or a gamepad button going down; true when an ad takes it, so that the game must not hear of it.
    // A full-screen ad takes every press, and the back key closes it. Releases always pass, so that nothing
    // stays held once the ad has gone.
    bool takesKey(bool backKey);
    // The pointer at `point` on a screen of `screen` points; true when an ad takes it. A press an ad took
    // keeps the pointer until it comes up, and while a card shows not even a hover reaches the game.
    bool takesPointer(PointerPhase phase, Vec2 point, Vec2 screen);
    // Whether a full-screen ad covers the whole game, so that none of its UI can be reached.
    bool coversGame() const { return overlay_.card.has_value(); }
    // The band at the top of a screen of `screen` points that the top banner keeps, from its request on
    // while it holds its place, so that the game lays its UI out below it and nothing jumps when the ad
    // comes; 0 when there is none.
    float bannerBand(Vec2 screen) const;

    // The player presses at `point` on a screen of `screen` points; true when an ad was there and took the
    // press, so that nothing under it hears of it.
    bool press(Vec2 point, Vec2 screen);
    // The player presses the back key: a full-screen ad takes it and ends as its close button would, so no
    // button of the game under the card hears it. True when a card was up.
    bool back();

private:
    // The full-screen ad the card stands for.
    struct OnShow {
        std::size_t number = 0;  // which show it is, counted by the ad screen
        double since = 0;        // real seconds on the engine's clock when it came up
    };

    std::optional<AdOverlay::Card> card();
    // Whether the card the player saw is still the ad on show (it may have ended, or the next one come).
    bool cardStillUp() const;
    std::optional<int> rewardCountdown() const;
    void close();
    void tapBanner(bool mediumRect);

    AdNetworks& networks_;
    const Clock& clock_;
    AdOverlay overlay_;
    std::optional<OnShow> onShow_;
    bool adHasPointer_ = false;  // from a press an ad took until the pointer comes up
};

}  // namespace engine
