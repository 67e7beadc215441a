#pragma once
// The two simulated ad networks of a run and the screen they share. The app creates one with the command
// line's fill and latency, provides it to the engine (engine.services().provide(networks)), and the game's
// ad clients reach the networks through it. It ticks itself at the start of every frame and hears the app
// going to the background and back; it must live as long as the engine runs frames.
//
// The automation driver's entry points: state() for `ads`, setFill() for `ads.fill`, finish() for
// `ads.finish`.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_answer_queue.h"
#include "platform/adsdk/ad_fill.h"
#include "platform/adsdk/ad_outcome.h"
#include "platform/adsdk/ad_screen.h"
#include "platform/adsdk/primary_ad_sdk.h"
#include "platform/adsdk/secondary_ad_sdk.h"

namespace engine {

class Engine;
class Reachability;

class AdNetworks {
public:
    struct Options {
        AdFill fill = AdFill::Ad;    // of every format, until setFill changes one
        double latencySeconds = 1;   // real time from a load request to its answer
        double interstitialCapSeconds = 60;  // real time from one interstitial on show to the next; 0: no cap
        // The secondary network's placements, as set up on its side.
        std::vector<std::pair<std::string, SecondaryAdFormat>> secondaryPlacements{
            {"video", SecondaryAdFormat::Interstitial}, {"rewardedVideo", SecondaryAdFormat::Rewarded}};
    };

    // Throws std::invalid_argument for a latency or a cap that is negative or not a number.
    AdNetworks(Engine& engine, const Reachability& reachability, Options options);
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    PrimaryAdSdk& primary() { return primary_; }
    SecondaryAdSdk& secondary() { return secondary_; }
    const AdScreen& screen() const { return screen_; }

    // {"primary": {...}, "secondary": {...}, "showing": ..., "shown": [...], "interstitialCap": {...}}; see
    // PrimaryAdSdk::state, SecondaryAdSdk::state and AdScreen::state.
    nlohmann::json state() const;

    // The answer of that format's later loads. Throws std::invalid_argument naming the unknown name and
    // the accepted ones: network primary or secondary; a format of that network; result ad, noad or error.
    void setFill(std::string_view network, std::string_view format, std::string_view result);

    // Ends the full-screen ad on show as the player would; false when nothing is on show. `reward`
    // (default: only when completed) says whether a rewarded ad of the primary network pays out; the
    // secondary network rewards by the outcome alone.
    bool finish(AdOutcome outcome, std::optional<bool> reward = std::nullopt);
    // The same with the outcome by name; throws std::invalid_argument for an unknown one.
    bool finish(std::string_view outcome, std::optional<bool> reward = std::nullopt);
    // The player taps the full-screen ad on show; false when nothing is on show.
    bool click() { return screen_.click(); }

private:
    void tick();

    AdScreen screen_;
    AdAnswerQueue answers_;
    PrimaryAdSdk primary_;
    SecondaryAdSdk secondary_;
};

}  // namespace engine
