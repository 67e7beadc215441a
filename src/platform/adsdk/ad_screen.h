#pragma once
// The one place where full-screen ads play, shared by both simulated networks: at most one ad is on show,
// it stays there until the player (or the automation driver) ends it, and every ad that went on show is
// remembered, oldest first. Like real networks it caps how often a player sees an interstitial: within the
// cap's real seconds of one going on show, the next is refused, whichever network serves it. Rewarded,
// app-open ads and landing pages are never capped.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_outcome.h"

namespace engine {

class Clock;
class Log;

class AdScreen {
public:
    struct Presentation {
        std::string network;  // "primary" or "secondary"
        std::string format;
        std::string unit;     // unit or placement id
    };
    // How the ad's network hears of the end: the outcome, and whether the player earned the reward.
    using Ending = std::function<void(AdOutcome, bool reward)>;

    // A cap of 0 lets every interstitial show. Throws std::invalid_argument unless it is a finite number of
    // seconds, 0 or more.
    AdScreen(const Clock& clock, Log& log, double interstitialCapSeconds);

    bool busy() const { return showing_.has_value(); }
    // Real seconds until an ad of `format` may go on show; 0 when it may now. The network tests it after
    // busy(), before begin().
    double cappedFor(const std::string& format) const;
    // What a network says when it refuses an ad for the cap: "Frequency cap: the next interstitial may
    // show in 42 s."
    static std::string cappedMessage(double wait);
    const std::optional<Presentation>& showing() const { return showing_; }
    // How many ads have gone on show so far: it tells one ad on show from the next, even an identical one.
    std::size_t shownCount() const { return shown_.size(); }

    // Puts an ad on show; the network tests busy() first. `click` answers the player's tap on the ad.
    void begin(Presentation presentation, Ending ending, std::function<void()> click);

    // Ends the ad on show. The reward is earned by default only when the ad was watched to the end.
    // False when nothing is on show.
    bool finish(AdOutcome outcome, std::optional<bool> reward = std::nullopt);
    // The player taps the ad on show; false when nothing is on show.
    bool click();

    // {"showing": {network, format, unit} or null, "shown": [{network, format, unit, outcome}],
    // "interstitialCap": {seconds, remaining}}; the outcome is null while the ad is still on show, and
    // `remaining` is cappedFor("interstitial").
    nlohmann::json state() const;

private:
    struct Shown {
        Presentation presentation;
        std::optional<AdOutcome> outcome;
    };

    const Clock& clock_;
    Log& log_;
    double interstitialCap_;
    std::optional<double> lastInterstitialAt_;  // real seconds on the clock when the last one went on show
    std::optional<Presentation> showing_;
    Ending ending_;
    std::function<void()> click_;
    std::vector<Shown> shown_;
};

}  // namespace engine
