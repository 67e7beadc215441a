#pragma once
// The secondary ad network, simulated: placements set up on the network's side as interstitial or
// rewarded videos, which load (or fail) after the network's latency as their format's fill setting says,
// and show until the player ends them. Everything reaches the game's listeners on the main thread.
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/adsdk/ad_fill.h"
#include "platform/adsdk/secondary_ad_format.h"
#include "platform/adsdk/secondary_load_listener.h"
#include "platform/adsdk/secondary_show_listener.h"

namespace engine {

class AdAnswerQueue;
class AdScreen;
class Log;
class Reachability;

class SecondaryAdSdk {
public:
    SecondaryAdSdk(Log& log, const Reachability& reachability, AdScreen& screen, AdAnswerQueue& answers, AdFill fill);
    SecondaryAdSdk(const SecondaryAdSdk&) = delete;
    SecondaryAdSdk& operator=(const SecondaryAdSdk&) = delete;

    // The network's side: which placements this game has, and what each is.
    void definePlacement(const std::string& placementId, SecondaryAdFormat format);

    // What the game calls. Initialisation finishes in the next frame-start tick; an empty game id is
    // refused with a warning and leaves the network uninitialised.
    void initialize(const std::string& gameId, bool testMode);
    // Answered after the latency; before initialisation has finished, with NotInitialized.
    void load(const std::string& placementId, SecondaryLoadListener& listener);
    // A placement shows its loaded ad once; until the next load succeeds a show fails with NotReady.
    void show(const std::string& placementId, SecondaryShowListener& listener);

    // Tools.
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    void setFill(SecondaryAdFormat format, AdFill fill) { fill_[static_cast<std::size_t>(format)] = fill; }
    // {"initialized", "isAdLoaded", "isRewardedAdLoaded", "loads", "placements": {id: {format, loaded, ready, loads}}}.
    nlohmann::json state() const;

private:
    struct Placement {
        SecondaryAdFormat format;
        bool loaded = false;  // the last answered load succeeded
        bool ready = false;   // a loaded ad waits to be shown
        int loads = 0;
    };
    struct Refusal {
        SecondaryLoadListener::Error error;
        std::string message;
    };

    void answerLoad(const std::string& placementId, std::optional<Refusal> refusal, SecondaryLoadListener& listener,
                    const std::weak_ptr<void>& alive);
    std::optional<Refusal> loadRefusal(const std::string& placementId) const;
    bool anyLoaded(SecondaryAdFormat format) const;

    Log& log_;
    const Reachability& reachability_;
    AdScreen& screen_;
    AdAnswerQueue& answers_;
    std::array<AdFill, 2> fill_;
    std::map<std::string, Placement> placements_;
    int loads_ = 0;
    bool initialized_ = false;
    bool testMode_ = false;
};

}  // namespace engine
