#pragma once
// The house ads showing this frame, which the app fills from the simulated ad networks and the renderer
// draws over everything: a banner strip across the top, a medium rectangle at the bottom right, and a card
// that covers the screen (an interstitial, a rewarded ad with its countdown, or an app-open ad) with a
// close button. The app fills it from the ad networks each frame; the layout functions give the same
// rectangles the renderer draws, for hit-testing.
#include <optional>
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/rect.h"
#include "platform/ui/vec2.h"

namespace engine {

struct AdOverlay {
    struct Panel {
        std::string network;   // shown small beside the "Ad" mark
        std::string headline;
        Color color{0.12f, 0.42f, 0.78f, 1};
    };

    // A landing page is what a tapped banner opens.
    enum class CardKind { Interstitial, Rewarded, AppOpen, LandingPage };

    struct Card {
        CardKind kind = CardKind::Interstitial;
        std::string network;
        std::string headline;
        std::string body;
        std::optional<int> secondsLeft;  // a rewarded ad's countdown to its reward
        bool closable = true;            // whether the close button shows
        Color color{0.1f, 0.1f, 0.14f, 1};
    };

    enum class Part { None, Banner, MediumRect, Card, CloseButton };

    std::optional<Panel> banner;
    std::optional<Panel> mediumRect;
    std::optional<Card> card;

    // Screen pixels, top left corner, y down, for a screen of `screen` pixels.
    static Rect bannerRect(Vec2 screen);
    static Rect mediumRectRect(Vec2 screen);
    static Rect closeButtonRect(Vec2 screen);
    // Ads are laid out for a 1280x720 screen and scaled by this to fit, as the ad networks' views keep
    // their size in density-independent units.
    static float unitFor(Vec2 screen);

    // What the player touches at `point`: the card hides everything under it, and its close button (when
    // it shows) sits on top of the card.
    Part partAt(Vec2 point, Vec2 screen) const;
};

}  // namespace engine
