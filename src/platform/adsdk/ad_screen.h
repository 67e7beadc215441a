#pragma once
// The one place where full-screen ads play, shared by both simulated networks: at most one ad is on show,
// it stays there until the player (or the automation driver) ends it, and every ad that went on show is
// remembered, oldest first.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_outcome.h"

namespace engine {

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

    explicit AdScreen(Log& log) : log_(log) {}

    bool busy() const { return showing_.has_value(); }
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

    // {"showing": {network, format, unit} or null, "shown": [{network, format, unit, outcome}]}; the
    // outcome is null while the ad is still on show.
    nlohmann::json state() const;

private:
    struct Shown {
        Presentation presentation;
        std::optional<AdOutcome> outcome;
    };

    Log& log_;
    std::optional<Presentation> showing_;
    Ending ending_;
    std::function<void()> click_;
    std::vector<Shown> shown_;
};

}  // namespace engine
