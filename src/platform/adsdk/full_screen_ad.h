#pragma once
// A loaded full-screen ad of the primary network (interstitial, rewarded, rewarded interstitial or
// app-open). The game registers its handlers, asks whether it can show, shows it once, and destroys it;
// once shown or destroyed it can no longer show. Its handlers run on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ad_error.h"
#include "platform/adsdk/ad_outcome.h"
#include "platform/adsdk/ad_reward.h"
#include "platform/adsdk/ad_value.h"
#include "platform/adsdk/primary_ad_format.h"
#include "platform/engine/field_codec.h"

namespace engine {

class AdScreen;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };
    using RewardHandler = std::function<void(const AdReward&)>;

    // What the simulated network reports for each impression and pays for each rewarded view.
    static inline const AdValue kImpressionValue{"USD", 1250};
    static inline const AdReward kReward{"coins", 10};

    FullScreenAd(AdScreen& screen, PrimaryAdFormat format, std::string unitId, Orientation orientation);

    std::function<void()> onOpened, onClosed, onImpression, onClicked;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const AdValue&)> onPaid;

    bool canShow() const { return !shown_ && !destroyed_; }
    // Puts the ad on show until the player ends it; failures arrive at onFailedToShow.
    void show() { present(nullptr); }
    // Rewarded kinds: `onReward` runs when the player earns the reward, before onClosed.
    void show(RewardHandler onReward) { present(std::move(onReward)); }
    // Harmless when repeated.
    void destroy() { destroyed_ = true; }

    PrimaryAdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    Orientation orientation() const { return orientation_; }
    bool destroyed() const { return destroyed_; }

private:
    void present(RewardHandler onReward);
    void end(AdOutcome outcome, bool reward, const RewardHandler& onReward);
    void fail(AdError::Code code, std::string message);

    AdScreen& screen_;
    PrimaryAdFormat format_;
    std::string unitId_;
    Orientation orientation_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// How a script field holding one reads in the inspector: null, or what it is and whether it can show.
template <>
struct JsonCodec<std::shared_ptr<FullScreenAd>> {
    static json toJson(const std::shared_ptr<FullScreenAd>& ad);
};
extern template void FieldCodec<std::shared_ptr<FullScreenAd>>::encode(const std::shared_ptr<FullScreenAd>&, json&);

}  // namespace engine
